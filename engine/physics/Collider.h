#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
class BulletScene;
struct StaticRecord;
}  // namespace physics_detail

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
    [[nodiscard]] Rigidbody* AttachedRigidbody() const { return _attached; }

    /// The shape in local space, for the physics world.
    [[nodiscard]] virtual ColliderShape LocalShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this after changing their dimensions.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class physics_detail::BulletScene;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsMaterial _material;
    PhysicsWorld* _physics = nullptr;  // set while registered
    Rigidbody* _attached = nullptr;
    physics_detail::StaticRecord* _static = nullptr;  // a solid collider without a body; world-owned
    bool _staticQueued = false;
    std::uint32_t _proxy = 0;          // index in the world's overlap proxies, valid while registered
    // The body on this collider's own object, once found: a pooled ball's enable then needs no
    // component search. Components are only ever appended, so the first body stays first while it lives.
    Ref<Rigidbody> _ownBody;
};

}  // namespace engine
