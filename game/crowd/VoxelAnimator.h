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
/// object, sets its speed, and passes the clips' "Attack" event on to the crowd. A figure on foot
/// uses it as it is; a rider's figure uses `VoxelRoleAnimator`, a vehicle's `VoxelVehicleAnimator`.
class VoxelAnimator : public engine::Component, public engine::IAnimationEventReceiver {
public:
    /// Clear the older run and attack triggers before firing a new one.
    bool _isResetRunTirgger = false;
    std::function<void()> _attackAction;

    /// Fires "Run_<state>" (1 to 5).
    virtual void SetRunState(int state);
    void ResetRunTriggers();
    /// Fires "Attack_<state>" (1 to 3) and slows the playback to 1/12.
    virtual void SetAttackState(int state);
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

protected:
    engine::Animator* _animator = nullptr;
};

/// A rider's animator: always clears the three run or attack triggers before firing (no flag).
class VoxelRoleAnimator final : public VoxelAnimator {
public:
    void SetRunState(int state) override;
    void SetAttackState(int state) override;
    using VoxelAnimator::SetAttackState;
};

/// A vehicle's animator: the single attack ("Attack"); it has no run states, so run and numbered
/// attack triggers are not fired.
class VoxelVehicleAnimator final : public VoxelAnimator {
public:
    void SetRunState(int state) override;
    void SetAttackState(int state) override;
    using VoxelAnimator::SetAttackState;
};

}  // namespace game
