/*
 * Moves a scene object in one of two ways, chosen by curAniType. Rotate starts a single endless
 * swing tween in Awake and needs no further work. Move slides the target back and forth between
 * bounds in the fixed step, and spins it or pulses this object's scale on each frame. The two Move
 * halves share the enable flags and moveDirection: when Slide reaches a bound it turns round and
 * clears the flags, which also stops the spin until the wait is over.
 */
#include "game/level/DynamicObject.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <glm/vec3.hpp>

namespace game {
namespace {

// The axis is used as an index, so it has to be 0, 1 or 2 for x, y or z; the axis enums are cast
// straight to it.
glm::vec3 UnitAxis(int axis) {
    glm::vec3 unit(0.0f);
    unit[axis] = 1.0f;
    return unit;
}

}  // namespace

void DynamicObject::ReadFields(engine::FieldReader& reader) {
    reader.Read("target", target);
    reader.Read("curAniType", curAniType);
    reader.Read("rotateAxis", rotateAxis);
    reader.Read("minRotateAngle", minRotateAngle);
    reader.Read("maxRotateAngle", maxRotateAngle);
    reader.Read("rotateTime", rotateTime);
    reader.Read("enableMovement", enableMovement);
    reader.Read("moveSpeed", moveSpeed);
    reader.Read("waitTime", waitTime);
    reader.Read("min_X_bounds", min_X_bounds);
    reader.Read("max_X_bounds", max_X_bounds);
    reader.Read("min_Y_bounds", min_Y_bounds);
    reader.Read("max_Y_bounds", max_Y_bounds);
    reader.Read("min_Z_bounds", min_Z_bounds);
    reader.Read("max_Z_bounds", max_Z_bounds);
    reader.Read("moveDirection", moveDirection);
    reader.Read("moveTime", moveTime);
    reader.Read("movementSpace", movementSpace);
    reader.Read("movementAxis", movementAxis);
    reader.Read("enableRotation", enableRotation);
    reader.Read("rotateSpeed", rotateSpeed);
    reader.Read("rotationAxis", rotationAxis);
    reader.Read("pingPongRotation", pingPongRotation);
    reader.Read("minAngle", minAngle);
    reader.Read("maxAngle", maxAngle);
    reader.Read("enableScaling", enableScaling);
    reader.Read("sizeTo", sizeTo);
    reader.Read("scaleTime", scaleTime);
}

void DynamicObject::Awake() {
    // Without a target from the scene the object animates itself.
    if (!target) {
        target = engine::Ref<engine::Transform>(&GetTransform());
    }
    toggleRotation = moveDirection;
    // A pause clears the enable flags, so the scene's settings are kept here; otherwise Slide
    // could not tell which of them to switch on again.
    influenceRotation = enableRotation;
    influenceMovement = enableMovement;
    // Taken from this object and not from the target, as the pulse scales this object too. Only x
    // is read, so one number stands for the whole size.
    sizeFrom = GetTransform().LocalScale().x;
    if (curAniType != AniType::Rotate) {
        return;
    }
    const int axis = static_cast<int>(rotateAxis);
    engine::Transform& swung = *target;
    // Placed at the minimum angle before the tween to the maximum starts, so the yoyo swings
    // between the two.
    swung.SetLocalEulerAngles(UnitAxis(axis) * minRotateAngle);
    if (auto* tweens = GetWorld().GetServices().tweens) {
        tweens->RotateLocal(swung, UnitAxis(axis) * maxRotateAngle, rotateTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        game::Logger::LogWarning("DynamicObject '{}': no tween service, so it cannot swing",
                                 GetGameObject().Name());
    }
}

void DynamicObject::FixedUpdate() {
    if (curAniType == AniType::Move) {
        Slide();
    }
}

void DynamicObject::Update() {
    if (curAniType == AniType::Move) {
        SpinOrPulse();
    }
}

void DynamicObject::Slide() {
    engine::Transform* moved = target.Get();
    if (moved == nullptr) {
        return;
    }
    const auto now = static_cast<float>(GetWorld().GetTime().GameTime());
    // With waitTime 2, a bound reached at time 10 sets moveTime to 12, and the first fixed step
    // after 12 resumes. A flag that was off in the scene is not switched on here.
    if (now > moveTime) {
        if (influenceMovement) {
            enableMovement = true;
        }
        if (influenceRotation) {
            enableRotation = true;
        }
    }
    if (!enableMovement) {
        return;
    }
    // Pushed ahead on every moving step, so the wait counts from the last step that moved.
    moveTime = now + waitTime;
    const int axis = static_cast<int>(movementAxis);
    // The bounds are compared in the space chosen here: world for Position, otherwise relative to
    // the parent.
    const glm::vec3 position =
        movementSpace == MoveSpace::Position ? moved->Position() : moved->LocalPosition();
    const float minBounds[] = {min_X_bounds, min_Y_bounds, min_Z_bounds};
    const float maxBounds[] = {max_X_bounds, max_Y_bounds, max_Z_bounds};
    const float p = position[axis];
    // Stops the slide from the next step on; the current step still runs to its end.
    const auto pause = [this, now] {
        enableMovement = false;
        enableRotation = false;
        moveTime = now + waitTime;
    };
    if (p > maxBounds[axis]) {
        moveDirection = -1;
        pause();
    } else if (p < minBounds[axis]) {
        moveDirection = 1;
        pause();
    }
    const float step = GetWorld().GetTime().FixedDeltaTime();
    // After a turn this step already goes the new way, which brings an overshoot of up to one step
    // back inside. Without it the first step after the wait would find the bound crossed again and
    // pause once more.
    moved->Translate(UnitAxis(axis) * static_cast<float>(moveDirection) * moveSpeed * step);
    // Two zero bounds count as not set; the warning repeats on each step that moves.
    if (minBounds[axis] == 0.0f && maxBounds[axis] == 0.0f) {
        static constexpr const char* kWarnings[] = {"Set min and max X bounds first",
                                                    "Set min and max y bounds first",
                                                    "Set min and max Z bounds first"};
        game::Logger::LogWarning("{}", kWarnings[axis]);
    }
}

std::int32_t DynamicObject::SpinDirection() {
    if (!pingPongRotation) {
        return toggleRotation;
    }
    // With no angle limits the spin follows the slide and reverses when it turns round.
    if (minAngle == 0.0f && maxAngle == 0.0f) {
        toggleRotation = moveDirection;
        return toggleRotation;
    }
    const glm::quat& rotation = GetTransform().LocalRotation();
    const float components[] = {rotation.x, rotation.y, rotation.z};
    const float c = components[static_cast<int>(rotationAxis)];
    if (c < minAngle || c > maxAngle) {
        toggleRotation = -(toggleRotation * toggleRotation);
    }
    return toggleRotation;
}

void DynamicObject::SpinOrPulse() {
    engine::Transform* moved = target.Get();
    if (moved == nullptr) {
        return;
    }
    if (enableRotation) {
        const std::int32_t spin = SpinDirection();
        // A spin about y or z takes its direction from the slide; only x uses the result of
        // SpinDirection.
        const std::int32_t d = rotationAxis == RotationAxis::x ? spin : moveDirection;
        // The speed is in degrees per second: 90 over a frame of 0.02 s turns 1.8 degrees.
        const float degrees = rotateSpeed * static_cast<float>(d) * GetWorld().GetTime().DeltaTime();
        const glm::vec3 axis = UnitAxis(static_cast<int>(rotationAxis));
        // The new turn is multiplied on the left, so it goes about the world axis and not the
        // object's own tilted one.
        moved->SetRotation(glm::angleAxis(glm::radians(degrees), axis) * moved->Rotation());
        // Spinning takes precedence: the scale pulse is reached only on frames where rotation is
        // off.
        return;
    }
    if (!enableScaling) {
        return;
    }
    auto* tweens = GetWorld().GetServices().tweens;
    if (tweens == nullptr) {
        return;
    }
    // From 1 to 3, a scale below 1.5 starts a tween to 3 and one above 2.5 a tween to 1; in
    // between, the running tween is left alone.
    const float s = GetTransform().LocalScale().x;
    // A newer scale tween overrides the one before it, so the older one is dropped instead of being
    // left to run under it.
    if (s < sizeFrom + 0.5f) {
        _pulse.Kill();
        _pulse = tweens->Scale(GetTransform(), sizeTo, scaleTime);
    } else if (s > sizeTo - 0.5f) {
        _pulse.Kill();
        _pulse = tweens->Scale(GetTransform(), sizeFrom, scaleTime);
    }
}

}  // namespace game
