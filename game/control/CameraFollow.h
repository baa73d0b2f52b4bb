#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/BatteStateEvent.h"
#include "game/ui/IEventListener.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

/// Slides the main camera along the track (world z only) behind its target, keeping the z distance it
/// had at `Initi`. Follows every frame, or every physics step once the target is the flying enemy.
class CameraFollow final : public engine::Component, public Tool::IEventListener<BatteStateEvent> {
public:
    /// Starts following `target` from the camera's starting position.
    void Initi(engine::Transform& target);
    /// Switches the target and nothing else.
    void Battle(engine::Transform* target);
    /// Drops the target; the camera stays where it is.
    void ResetTarget();
    /// Switches following off.
    void Stop();
    /// Follow in the physics step (the target is a simulated body) when `e.IsUpdate`.
    void OnEvent(BatteStateEvent e) override;

    [[nodiscard]] engine::Transform* Target() const { return _target.Get(); }
    [[nodiscard]] bool IsUpdate() const { return _isUpdate; }
    [[nodiscard]] bool IsBattle() const { return _isBattle; }
    [[nodiscard]] float OffsetZ() const { return _offsetZ; }
    [[nodiscard]] const glm::vec3& OriginPos() const { return _originPos; }
    /// Following rate, per second.
    void SetMoveSpeed(float moveSpeed) { _moveSpeed = moveSpeed; }

    /// Fields: "_moveSpeed".
    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Follow(float seconds);

    float _moveSpeed = 5.0f;
    engine::Ref<engine::Transform> _target;
    bool _isUpdate = false;
    bool _isBattle = false;
    float _offsetZ = 0.0f;
    glm::vec3 _originPos{0.0f};
};

}  // namespace game
