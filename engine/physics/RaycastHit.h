#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

/// What a ray cast hit. Pointers are valid until the next physics step or object destruction.
struct RaycastHit {
    glm::vec3 point{0.0f};
    /// Unit surface normal at `point`, facing the ray.
    glm::vec3 normal{0.0f};
    /// World units from the ray's origin to `point`.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
