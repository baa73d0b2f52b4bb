/*
 * Moves one ball either in a glide to a local target or in a free, falling flight. A glide is
 * stepped by the holder's slot pass when both holder and mirror are set, otherwise by BallFlights,
 * which also steps the free flights; the ball then keeps only its index there. Starting a move
 * ends the running one first, and a change of holder hands a running glide over to the pass that
 * now fits. While a pass runs, the transform or the stored flight values can lag behind, so
 * stopping copies them back from the mirror or the record.
 */
#include "game/crowd/BodyPartFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/crowd/BallFlights.h"
#include "game/crowd/VoxelPlayer.h"

#include <algorithm>

namespace game {

void BodyPartFly::Awake() {
    auto& object = GetGameObject();
    _renderer = object.GetComponent<engine::MeshRenderer>();
    _collider = object.GetComponent<engine::Collider>();
    _body = object.GetComponent<engine::Rigidbody>();
}

engine::Rigidbody& BodyPartFly::GetOrAddBody() {
    if (_body == nullptr) {
        _body = GetGameObject().GetComponent<engine::Rigidbody>();
    }
    if (_body == nullptr) {
        _body = &GetGameObject().AddComponent<engine::Rigidbody>();
    }
    return *_body;
}

void BodyPartFly::DropBody() {
    if (_body != nullptr) {
        GetWorld().Destroy(*_body);
        _body = nullptr;
    }
}

void BodyPartFly::BeginFlight(bool lerp) {
    // The stop picks the pass to leave by the old _isLerp, so it has to run before the flags below
    // change.
    StopFlying();  // a new glide or flight replaces the running one, from where the ball is
    _isFly = true;
    _isLerp = lerp;
    if (lerp) {
        StartGlide();
    } else {
        _flights = &BallFlights::For(GetWorld());
        _flight = _flights->AddFlight({&GetTransform(), this, _dirVector3, _downSpeed, _flyTime});
    }
}

void BodyPartFly::StartGlide() {
    if (_holder != nullptr && _mirror != nullptr) {
        *_mirror = GetTransform().LocalPosition();  // the glide starts where the transform is
        _holder->BeginSlotGlide(_holderSlot, *this, _targetVector3, _lerpSpeed);
        _slotGlide = true;
    } else {
        _flights = &BallFlights::For(GetWorld());
        _flight = _flights->AddGlide({this, _targetVector3, _lerpSpeed});
    }
}

void BodyPartFly::EndGlide() {
    if (_slotGlide) {
        // Must come before the flag is cleared: SyncTransform copies the mirror only while
        // _slotGlide is set.
        SyncTransform();
        _slotGlide = false;
        _holder->EndSlotGlide(_holderSlot);
    } else if (_flight >= 0) {
        _flights->RemoveGlide(_flight);
        _flight = -1;
        _flights = nullptr;
    }
}

void BodyPartFly::ForgetFlight() {
    _flight = -1;
    _flights = nullptr;
    // A glide stepped by the holder is not in the pass that is going away, so the ball still
    // counts as moving.
    if (!_slotGlide) {
        _isFly = false;
    }
}

void BodyPartFly::ForgetSlotGlide() {
    _slotGlide = false;
    _isFly = false;
}

void BodyPartFly::SyncTransform() {
    if (_slotGlide) {
        GetTransform().SetLocalPosition(*_mirror);
    }
}

void BodyPartFly::SetHolder(VoxelPlayer* holder, int slot, glm::vec3* localMirror) {
    const bool gliding = _isFly && _isLerp;
    // The glide has to leave through the old holder and slot before they are overwritten. _isFly
    // stays set, and StartGlide resumes towards the same target.
    if (gliding) {
        EndGlide();
    }
    _holder = holder;
    _holderSlot = slot;
    _mirror = localMirror;
    if (gliding) {
        StartGlide();
    }
}

void BodyPartFly::StopFlying() {
    if (_isFly && _isLerp) {
        EndGlide();
    } else if (_flight >= 0) {
        // Time and fall speed advance in the pass's record, so they are copied back before it is
        // removed.
        const BallFlights::Flight& record = _flights->FlightAt(_flight);
        _downSpeed = record.downSpeed;
        _flyTime = record.flyTime;
        _flights->RemoveFlight(_flight);
        _flight = -1;
        _flights = nullptr;
    }
    _isFly = false;
}

void BodyPartFly::Fly(const glm::vec3& targetPos, RemoveAction removeAction) {
    _targetVector3 = targetPos;
    _removeAction = std::move(removeAction);
    _lerpSpeed = LerpSpeed;
    BeginFlight(true);
}

void BodyPartFly::Fly(const glm::vec3& dir) {
    StopFlying();  // before the fresh start below, which would take the old flight's time otherwise
    _flyTime = 0.0f;
    _downSpeed = 0.0f;
    _dirVector3 = dir;
    BeginFlight(false);
}

void BodyPartFly::Remove(engine::GameObject& obj, const glm::vec3& dir, bool isAddForce) {
    if (_removeAction) {
        _removeAction(obj, dir, isAddForce);
    }
}

float BodyPartFly::FlyTime() const {
    // _flight can also be an index among the glides, so it is looked up as a free flight only when
    // _isLerp is off.
    if (_flight >= 0 && !_isLerp) {
        return _flights->FlightAt(_flight).flyTime;
    }
    return _flyTime;
}

float BodyPartFly::DownSpeed() const {
    if (_flight >= 0 && !_isLerp) {
        return _flights->FlightAt(_flight).downSpeed;
    }
    return _downSpeed;
}

void BodyPartFly::OnDisable() {
    StopFlying();
}

glm::vec3 BodyPartFly::GetBezierPos(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p3, float t) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p3;
}

engine::Routine BodyPartFly::FlyTo(glm::vec3 targetPos, float time) {
    float elapsed = 0.0f;
    const glm::vec3 start = GetTransform().LocalPosition();
    // The curve takes on half of the control point's lift: at t = 0.5 the weights are 0.25, 0.5
    // and 0.25, so a lift of 4 raises the ball 2 above the midpoint.
    const glm::vec3 middle =
        (targetPos + start) / 2.0f + glm::vec3(0.0f, GetWorld().GetRandom().Range(1.0f, 4.0f), 0.0f);
    while (true) {
        elapsed += GetWorld().GetTime().DeltaTime();
        // A time of zero or less gives 1, which puts the ball on its target in the first step.
        const float u = time > 0.0f ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
        GetTransform().SetLocalPosition(GetBezierPos(start, middle, targetPos, u));
        if (elapsed >= time) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
