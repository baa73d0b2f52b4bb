#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/detail/PhysicsLinks.h"

#include <cstdint>

namespace engine {

class Rigidbody;

/// Base of the box, sphere and capsule colliders. A trigger only reports overlaps (OnTriggerEnter on
/// the components of both objects); a solid collider also takes part in contacts and ray casts. A
/// collider belongs to the nearest enabled `Rigidbody` on its object or an ancestor (a compound body);
/// without one it is static. Needs a `PhysicsWorld` for its world; without one it does nothing.
///
/// Trigger pairs: two colliders overlap-test when at least one is a trigger, they belong to different
/// bodies and their layers collide (`PhysicsWorld::IgnoreLayerCollision`). A pair reports once when
/// it starts to overlap and again only after it has separated.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    [[nodiscard]] bool IsTrigger() const { return _isTrigger; }
    /// Takes effect at once; switching a ball in a figure costs a few hundred nanoseconds.
    void SetIsTrigger(bool isTrigger);
    [[nodiscard]] const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    [[nodiscard]] const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);
    /// The body this collider moves with, or null for a static collider.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const { return _link.attached; }

    /// The shape in local space, for the physics world.
    [[nodiscard]] virtual ColliderShape LocalShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The physics world's bookkeeping on this collider; engine-internal.
    [[nodiscard]] physics_detail::ColliderLink& PhysicsLink() { return _link; }

protected:
    /// Subclasses call this after changing their dimensions.
    void ShapeChanged();

private:
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsMaterial _material;
    physics_detail::ColliderLink _link;
};

}  // namespace engine
