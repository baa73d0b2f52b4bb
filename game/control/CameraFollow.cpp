/*
 * Moves its own transform towards a target's z, less an offset measured when following starts.
 * Update and FixedUpdate test the battle flag in opposite ways, so only one of them drives Follow
 * in a given state, and BatteStateEvent switches between them.
 */
#include "game/control/CameraFollow.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ui/EventManager.h"

namespace game {

void CameraFollow::ReadFields(engine::FieldReader& reader) {
    reader.Read("_moveSpeed", _moveSpeed);
}

void CameraFollow::Awake() {
    // Captured once, so that each Initi can restart from the same place however far the camera has
    // travelled.
    _originPos = GetTransform().Position();
}

void CameraFollow::OnEnable() {
    Tool::EventManager::AddListener<BatteStateEvent>(*this);
}

void CameraFollow::OnDisable() {
    Tool::EventManager::RemoveListener<BatteStateEvent>(*this);
}

void CameraFollow::Initi(engine::Transform& target) {
    _target = engine::Ref<engine::Transform>(&target);
    GetTransform().SetPosition(_originPos);
    // Measured after the reset above, or it would depend on where the last run ended. A target at
    // z 0 and a camera at -10 give 10, so the goal stays 10 behind the target.
    _offsetZ = target.Position().z - GetTransform().Position().z;
    _isUpdate = true;
    _isBattle = false;
}

void CameraFollow::Battle(engine::Transform* target) {
    // The offset is kept, so the camera slides to the same distance from the new target. Null
    // leaves the camera still.
    _target = target != nullptr ? engine::Ref<engine::Transform>(target) : engine::Ref<engine::Transform>();
}

void CameraFollow::ResetTarget() {
    _target = {};
}

void CameraFollow::Stop() {
    _isUpdate = false;
}

void CameraFollow::OnEvent(BatteStateEvent e) {
    _isBattle = e.IsUpdate;
}

void CameraFollow::Update() {
    if (!_isBattle) {
        Follow(GetWorld().GetTime().DeltaTime());
    }
}

void CameraFollow::FixedUpdate() {
    if (_isBattle) {
        Follow(GetWorld().GetTime().FixedDeltaTime());
    }
}

void CameraFollow::Follow(float seconds) {
    engine::Transform* target = _target.Get();
    if (!_isUpdate || target == nullptr) {
        return;
    }
    engine::Transform& self = GetTransform();
    glm::vec3 position = self.Position();
    const float goal = target->Position().z - _offsetZ;
    // The factor is clamped as a linear interpolation clamps it: at 1 or more the camera lands on its goal.
    const float t = seconds * _moveSpeed;
    // At the default speed of 5, a step of 0.1 s covers half the remaining distance, and one of
    // 0.2 s or more lands on the goal instead of overshooting.
    position.z = t >= 1.0f ? goal : position.z + (goal - position.z) * t;
    self.SetPosition(position);
}

}  // namespace game
