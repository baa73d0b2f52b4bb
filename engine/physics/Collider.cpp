/*
 * Connects a collider component to the physics world through its link. Enabling registers it,
 * disabling or destroying it unregisters it, and the setters pass changes on while it is
 * registered. Outside that time they just store the value, which is read on registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // RemoveCollider clears this pointer, so a collider that was disabled first is not removed
    // twice.
    if (_link.physics != nullptr) {
        _link.physics->RemoveCollider(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_link.physics != nullptr) {
        _link.physics->ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    if (physics == nullptr) {
        // The flag is static, so one warning covers all colliders in the process.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("Physics: collider on \"{}\" has no physics world; colliders do nothing",
                         GetGameObject().Name());
        }
        return;
    }
    physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_link.physics != nullptr) {
        _link.physics->RemoveCollider(*this);
    }
}

}  // namespace engine
