/*
 * Switches a rig of bodies and colliders between an animated pose and a physics ragdoll, both
 * through `SetRagdollState`. The two lists come from scene fields or from `BindColiders` and are
 * matched by index, with the first body taken as the main one. `Death` launches that body and arms
 * the countdown in `_totalTime`; `FixedUpdate` runs it down, asks for the level win and schedules
 * the bodies to be frozen again.
 */
#include "game/level/Enemy.h"
#include "game/flow/Logger.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/DelayCall.h"
#include "game/flow/GameMgr.h"
#include "game/ui/BatteStateEvent.h"
#include "game/ui/EventManager.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

void CollectRig(engine::Transform& node, std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                std::vector<engine::Ref<engine::Collider>>& colliders) {
    auto& object = node.GetGameObject();
    // Only objects with a body add a collider, so a collider alone is passed over. A body without
    // one leaves the lists uneven, which `Awake` logs. A parent is listed before its children, so
    // the topmost body found becomes the main one.
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        bodies.emplace_back(body);
        if (auto* collider = object.GetComponent<engine::Collider>()) {
            colliders.emplace_back(collider);
        }
    }
    for (engine::Transform* child : node.Children()) {
        CollectRig(*child, bodies, colliders);
    }
}

}  // namespace

void Enemy::ReadFields(engine::FieldReader& reader) {
    reader.Read("_root", _root);
    reader.Read("_animator", _animator);
    reader.Read("_rigidbodies", _rigidbodies);
    reader.Read("_colliders", _colliders);
    // A missing or non-object "_ground" keeps the current material, and each of its two keys falls
    // back on its own.
    if (const auto* ground = reader.Raw("_ground"); ground != nullptr && ground->is_object()) {
        _ground.friction = ground->value("friction", _ground.friction);
        _ground.bounciness = ground->value("bounciness", _ground.bounciness);
    }
}

void Enemy::BindColiders() {
    _rigidbodies.clear();
    _colliders.clear();
    if (engine::Transform* root = _root.Get()) {
        CollectRig(*root, _rigidbodies, _colliders);
    }
}

void Enemy::SetRig(engine::Transform* root, const engine::PhysicsMaterial& ground) {
    _root = root != nullptr ? engine::Ref<engine::Transform>(root) : engine::Ref<engine::Transform>();
    _ground = ground;
}

engine::Transform* Enemy::BattleTransform() const {
    if (_rigidbodies.empty() || !_rigidbodies.front()) {
        return nullptr;
    }
    return &_rigidbodies.front()->GetTransform();
}

void Enemy::Awake() {
    // An uneven rig is logged but still used: `SetRagdollState` checks the collider index
    // separately.
    if (_rigidbodies.size() != _colliders.size()) {
        game::Logger::LogError("Enemy '{}': {} bodies but {} colliders; the rig lists must pair up",
                               GetGameObject().Name(), _rigidbodies.size(), _colliders.size());
    }
    SetRagdollState(false, true);
}

void Enemy::SetRagdollState(bool isEnable, bool isControlAni) {
    if (isControlAni) {
        if (auto* animator = _animator.Get()) {
            animator->SetEnabled(!isEnable);
        }
    }
    // Animated means kinematic bodies and trigger colliders; ragdoll means simulated bodies and
    // solid colliders with the ground material.
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
        if (i < _colliders.size()) {
            if (auto* collider = _colliders[i].Get()) {
                collider->SetIsTrigger(!isEnable);
                if (isEnable) {
                    collider->SetMaterial(_ground);
                }
            }
        }
        if (auto* body = _rigidbodies[i].Get()) {
            body->SetIsKinematic(!isEnable);
        }
    }
}

void Enemy::Death(float originSpeed) {
    _isRagdoll = true;
    SetRagdollState(true, true);
    if (!_rigidbodies.empty()) {
        if (auto* main = _rigidbodies.front().Get()) {
            // Holding x keeps the main body from drifting sideways off its flight along z. A
            // requested speed of 90 becomes 120, while 150 stays 150.
            main->SetConstraints(engine::RigidbodyConstraints::FreezePositionX);
            const float speed = originSpeed > MinOriginSpeed ? originSpeed : MinOriginSpeed;
            main->SetVelocity({0.0f, 0.0f, speed});
        }
    }
    _totalTime = RestTime;
    Tool::EventManager::TriggerEvent(BatteStateEvent(true));
}

void Enemy::FixedUpdate() {
    if (!_isRagdoll) {
        return;
    }
    engine::Rigidbody* main = _rigidbodies.empty() ? nullptr : _rigidbodies.front().Get();
    if (main == nullptr) {
        return;
    }
    const glm::vec3 velocity = main->Velocity();
    // The squared speed is compared, which needs no root because the limit is 1. One fast step
    // restarts the whole countdown.
    if (glm::dot(velocity, velocity) >= 1.0f) {
        _totalTime = RestTime;
        return;
    }
    _totalTime -= GetWorld().GetTime().FixedDeltaTime();
    if (_totalTime > 0.0f) {
        return;
    }
    // Cleared before the win is reported, so later steps return at the top and the rest counts
    // once.
    _isRagdoll = false;
    ++_winCount;
    // Only a running game is moved on: a rig tried out on its own has no game manager to ask.
    if (GetWorld().FindObjectOfType<GameMgr>() != nullptr) {
        if (auto* mgr = GameMgr::Instance(); mgr->CurGameState().has_value()) {
            mgr->ChangeState(GameState::LevelWin);
        }
    }
    // Two seconds later the bodies turn kinematic again; the `false` for the animator leaves it
    // disabled, so the fallen pose stays.
    StartRoutine(DelayCall(2.0f, [this] { SetRagdollState(false, false); }));
}

}  // namespace game
