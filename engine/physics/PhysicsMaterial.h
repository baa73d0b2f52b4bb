#pragma once

namespace engine {

/// The surface of a collider. Bullet keeps one surface per body, so a body with several colliders
/// takes the material of its first solid one. Two touching surfaces combine by multiplying (Bullet's
/// rule): a bounciness of 0 on either side means no bounce.
struct PhysicsMaterial {
    /// Coulomb friction coefficient, 0 (ice) and up.
    float friction = 0.6f;
    /// Restitution, 0 (no bounce) to 1 (keeps all speed).
    float bounciness = 0.0f;
};

}  // namespace engine
