#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

#include <functional>

namespace engine {
class Animator;
}

namespace game {

/// Playback speed of the attack's slow wind-up while the player taps: 1/12.
inline constexpr float kAttackWindUpSpeed = 1.0f / 12.0f;
/// Playback speed once the battle timer has run out and the blow lands.
inline constexpr float kAttackStrikeSpeed = 0.6f;

/// The figure's animator: fires the run and attack triggers of the engine animator on the same
/// object, sets its speed, and passes the clips' "Attack" event on to the crowd.
class VoxelAnimator final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    /// Clear the older run and attack triggers before firing a new one.
    bool _isResetRunTirgger = false;
    std::function<void()> _attackAction;

    /// Fires "Run_<state>" (1 to 5).
    void SetRunState(int state);
    void ResetRunTriggers();
    /// Fires "Attack_<state>" (1 to 3) and slows the playback to 1/12.
    void SetAttackState(int state);
    void ResetAttackTriggers();
    /// Fires "Attack" and slows the playback to 1/12.
    void SetAttackState();
    /// Playback speed 0.6.
    void ResetSpeed();
    void InitiAttackAction(std::function<void()> action) { _attackAction = std::move(action); }
    /// The clips' attack event: invokes the attack callback if there is one.
    void Attack();

    [[nodiscard]] engine::Animator* GetAnimator() const { return _animator; }
    bool OnAnimationEvent(std::string_view name) override;
    /// Fields: "_isResetRunTirgger".
    void ReadFields(engine::FieldReader& reader) override;
    void Awake() override;

private:
    engine::Animator* _animator = nullptr;
};

/// A reduced animator for a rider: always clears the three run or attack triggers before firing.
class VoxelRoleAnimator final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    std::function<void()> _attackAction;

    void InitiAttackAction(std::function<void()> action) { _attackAction = std::move(action); }
    void SetRunState(int state);
    void SetAttackState(int state);
    void ResetSpeed();
    void Attack();
    bool OnAnimationEvent(std::string_view name) override;
    void Awake() override;

private:
    engine::Animator* _animator = nullptr;
};

/// A reduced animator for a vehicle: the single attack.
class VoxelVehicleAnimator final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    std::function<void()> _attackAction;

    void InitiAttackAction(std::function<void()> action) { _attackAction = std::move(action); }
    void SetAttackState();
    void ResetSpeed();
    void Attack();
    bool OnAnimationEvent(std::string_view name) override;
    void Awake() override;

private:
    engine::Animator* _animator = nullptr;
};

}  // namespace game
