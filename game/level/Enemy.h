#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"

#include <vector>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

/// The boss at the end of a level: stands animated until `Death` knocks it away as a ragdoll, then
/// watches its main body and wins the level once it has come to rest.
class Enemy final : public engine::Component {
public:
    /// The lowest launch speed, units per second.
    static constexpr float MinOriginSpeed = 120.0f;
    /// Seconds the main body must stay slower than 1 unit per second before the level is won.
    static constexpr float RestTime = 0.2f;

    /// The main body's transform: what the camera follows during the knock-away. Null without a rig.
    [[nodiscard]] engine::Transform* BattleTransform() const;
    /// Knocks the enemy away along +z at max(`originSpeed`, `MinOriginSpeed`) units per second.
    void Death(float originSpeed);
    /// Fills the body and collider lists from the rig under `_root`, depth first.
    void BindColiders();
    /// Sets the rig's root and the surface of its colliders once knocked away (a scene sets both as
    /// fields); call `BindColiders` after.
    void SetRig(engine::Transform* root, const engine::PhysicsMaterial& ground);

    [[nodiscard]] bool IsRagdoll() const { return _isRagdoll; }
    [[nodiscard]] float TotalTime() const { return _totalTime; }
    /// Times the rest was reported (at most once per `Death`).
    [[nodiscard]] int WinCount() const { return _winCount; }
    [[nodiscard]] const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const {
        return _rigidbodies;
    }
    [[nodiscard]] const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

    /// Fields: "_root", "_animator", "_ground" ({"friction", "bounciness"}), "_rigidbodies", "_colliders".
    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void SetRagdollState(bool isEnable, bool isControlAni);

    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::Animator> _animator;
    engine::PhysicsMaterial _ground;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    bool _isRagdoll = false;
    float _totalTime = 0.0f;
    int _winCount = 0;
};

}  // namespace game
