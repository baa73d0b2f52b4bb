/*
 * Translates run and attack states into named triggers and playback speeds on the engine animator
 * of the same object. An attack starts at the wind-up speed and keeps it until ResetSpeed switches
 * to the strike speed; the clip's "Attack" event comes back through OnAnimationEvent to the stored
 * callback. Without an engine animator, triggers and speed changes are skipped.
 */
#include "game/crowd/VoxelAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

#include <string>

namespace game {
namespace {

void Fire(engine::Animator* animator, const std::string& name) {
    if (animator != nullptr) {
        animator->SetTrigger(name);
    }
}

void Clear(engine::Animator* animator, const char* prefix) {
    if (animator == nullptr) {
        return;
    }
    // Only suffixes 1 to 3 are reset, so a trigger such as "Run_4" is left as it is.
    for (int i = 1; i <= 3; ++i) {
        animator->ResetTrigger(std::string(prefix) + std::to_string(i));
    }
}

void Speed(engine::Animator* animator, float speed) {
    if (animator != nullptr) {
        animator->SetSpeed(speed);
    }
}

}  // namespace

void VoxelAnimator::ReadFields(engine::FieldReader& reader) {
    reader.Read("_isResetRunTirgger", _isResetRunTirgger);
}

void VoxelAnimator::Awake() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
}

void VoxelAnimator::SetRunState(int state) {
    // Clearing has to come first, or it would also wipe the trigger fired on the next line.
    ResetRunTriggers();
    Fire(_animator, "Run_" + std::to_string(state));
}

void VoxelAnimator::ResetRunTriggers() {
    if (_isResetRunTirgger) {
        Clear(_animator, "Run_");
    }
}

void VoxelAnimator::SetAttackState(int state) {
    ResetAttackTriggers();
    Fire(_animator, "Attack_" + std::to_string(state));
    Speed(_animator, kAttackWindUpSpeed);
}

void VoxelAnimator::ResetAttackTriggers() {
    if (_isResetRunTirgger) {
        Clear(_animator, "Attack_");
    }
}

void VoxelAnimator::SetAttackState() {
    Fire(_animator, "Attack");
    Speed(_animator, kAttackWindUpSpeed);
}

void VoxelAnimator::ResetSpeed() {
    Speed(_animator, kAttackStrikeSpeed);
}

void VoxelAnimator::Attack() {
    if (_attackAction) {
        _attackAction();
    }
}

bool VoxelAnimator::OnAnimationEvent(std::string_view name) {
    // The event counts as handled even when no callback is set; other names return false.
    if (name == "Attack") {
        Attack();
        return true;
    }
    return false;
}

void VoxelRoleAnimator::SetRunState(int state) {
    Clear(_animator, "Run_");
    Fire(_animator, "Run_" + std::to_string(state));
}

void VoxelRoleAnimator::SetAttackState(int state) {
    Clear(_animator, "Attack_");
    Fire(_animator, "Attack_" + std::to_string(state));
    Speed(_animator, kAttackWindUpSpeed);
}

void VoxelVehicleAnimator::SetRunState(int /*state*/) {
}

void VoxelVehicleAnimator::SetAttackState(int /*state*/) {
    // A vehicle has one attack, so the number is dropped and the overload without arguments fires
    // "Attack" and slows the playback.
    SetAttackState();
}

}  // namespace game
