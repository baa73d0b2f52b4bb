/*
 * Moves an object forward at a set speed and sideways with the drag of the pointer. `OnUpdate` is
 * the gate: it holds everything back until `CanMove` is set, either from outside or by the first
 * press when `ClickStart` is on. `FrameStep` then turns the pointer's travel since the last frame
 * into a speed and a direction, slides the object, and finally pushes it forward. Both moves read
 * the position afresh and write it back, so the forward push builds on the slide. `lastPos`
 * carries the drag from one frame to the next.
 */
#include "game/control/PlayerMovePart.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "game/control/MoveSteps.h"

#include <algorithm>
#include <cmath>

void PlayerMovePart::Awake() {
    _originSpeed = MoveSpeed;
}

void PlayerMovePart::OnUpdate(bool isControlHorizontal) {
    const engine::PointerInput* input = GetWorld().GetServices().input;
    if (ClickStart && !CanMove) {
        if (input == nullptr || !input->Pressed()) {
            return;
        }
        // Once cleared, later pauses through `CanMove` no longer end at a press. `CanMove` is
        // tested again below, so a `StartMove` that clears it holds the object still; otherwise
        // the press frame already moves.
        ClickStart = false;
        CanMove = true;
        if (StartMove) {
            StartMove();
        }
    }
    if (CanMove) {
        FrameStep(isControlHorizontal);
    }
}

void PlayerMovePart::FrameStep(bool isControlHorizontal) {
    // Reset ahead of the early return, so a frame with several fingers or no movement reports 0.
    FingerMoveX = 0.0f;
    const engine::PointerInput* input = GetWorld().GetServices().input;
    if (input != nullptr && input->TouchCount() > 1) {
        return;  // several fingers: stand still, forward motion included
    }
    const float deltaTime = GetWorld().GetTime().DeltaTime();
    if (input != nullptr) {
        const glm::vec2 pointer = input->Position();
        if (input->Pressed()) {
            // A new press starts from its own point, so the jump from where the last drag ended
            // causes no slide.
            lastPos = pointer;
        }
        if (input->Held() || input->Pressed()) {
            currPos = pointer;
            offset = currPos - lastPos;
            // With a resting finger the object stops sliding and `HorMoveSpeed` keeps its last
            // value. Past this test the offset is not zero, so its length can be divided by below.
            if (pointer.x != lastPos.x || pointer.y != lastPos.y) {
                FingerMoveX = std::abs(lastPos.x - pointer.x);
                // With the default settings, 25 pixels in a frame give 15 + 25 / 50 * 50 = 40
                // units per second.
                HorMoveSpeed = HorMinMoveSpeed + FingerMoveX / HorFingerMoveDis * HorMoveSpeedVal;
                if (isControlHorizontal && offset.x != 0.0f) {
                    // The x of the normalised offset: a diagonal drag slides more slowly than a level one.
                    MoveSideways(offset.x / std::sqrt(offset.x * offset.x + offset.y * offset.y), deltaTime);
                }
                lastPos = pointer;
            }
        }
    }
    MoveForward(deltaTime);
}

void PlayerMovePart::MoveSideways(float direction, float deltaTime) {
    engine::Transform& transform = GetGameObject().GetTransform();
    const glm::vec3 p = transform.Position();
    const glm::vec3 step = glm::vec3(direction, 0.0f, 0.0f) * HorMoveSpeed * deltaTime;
    // The interpolating methods aim at this clamped x; the two that add the step directly clamp
    // their result instead.
    const glm::vec3 target(std::clamp(p.x + step.x, MinX, MaxX), p.y + step.y, p.z + step.z);
    glm::vec3 next = p;
    switch (HorMoveMethod) {
        case PlayerMoveMethod::SetPos:
            next = p + step;
            next.x = std::clamp(next.x, MinX, MaxX);
            break;
        case PlayerMoveMethod::Translate:
            next = p + transform.TransformDirection(step);
            next.x = std::clamp(next.x, MinX, MaxX);
            break;
        case PlayerMoveMethod::Lerp:
            // Speed enters twice, in the step and in the fraction: for a level drag at speed 40
            // and 0.01 s the target is 0.4 away, t is 0.4, and the object moves 0.16.
            next = MoveSteps::Lerp(p, target, HorMoveSpeed * deltaTime);
            break;
        case PlayerMoveMethod::Slerp:
            next = MoveSteps::Slerp(p, target, HorMoveSpeed * deltaTime);
            break;
        case PlayerMoveMethod::MoveTowards:
            next = MoveSteps::MoveTowards(p, target, HorMoveSpeed * deltaTime);
            break;
        case PlayerMoveMethod::SmoothDamp:
            next = MoveSteps::SmoothDamp(p, target, deltaTime, HorMoveSpeed, deltaTime);
            break;
        default:
            return;
    }
    transform.SetPosition(next);
}

void PlayerMovePart::MoveForward(float deltaTime) {
    engine::Transform& transform = GetGameObject().GetTransform();
    const glm::vec3 p = transform.Position();
    // `SetPos` pushes along the world's z whichever way the object faces; the other methods start
    // from its own forward axis.
    const glm::vec3 forward =
        VerMoveMethod == PlayerMoveMethod::SetPos ? glm::vec3(0, 0, 1) : transform.Forward();
    const glm::vec3 step = forward * MoveSpeed * deltaTime;
    glm::vec3 next = p;
    switch (VerMoveMethod) {
        case PlayerMoveMethod::SetPos:
            next = p + step;
            break;
        case PlayerMoveMethod::Translate:
            next = p + transform.TransformDirection(step);
            break;
        case PlayerMoveMethod::Lerp:
            next = MoveSteps::Lerp(p, p + step, MoveSpeed * deltaTime);
            break;
        case PlayerMoveMethod::Slerp:
            next = MoveSteps::Slerp(p, p + step, MoveSpeed * deltaTime);
            break;
        case PlayerMoveMethod::MoveTowards:
            next = MoveSteps::MoveTowards(p, p + step, MoveSpeed * deltaTime);
            break;
        case PlayerMoveMethod::SmoothDamp:
            next = MoveSteps::SmoothDamp(p, p + step, deltaTime, MoveSpeed, deltaTime);
            break;
        default:
            return;
    }
    transform.SetPosition(next);
}

void PlayerMovePart::Reiniti() {
    if (const engine::PointerInput* input = GetWorld().GetServices().input) {
        lastPos = input->Position();
    }
}

void PlayerMovePart::ResetSpeed(float speed) {
    // Zero is a valid speed and stops the forward motion; only values below it bring back the
    // speed saved in `Awake`.
    MoveSpeed = speed < 0.0f ? _originSpeed : speed;
}

void PlayerMovePart::ReadFields(engine::FieldReader& reader) {
    reader.Read("ClickStart", ClickStart);
    reader.Read("CanMove", CanMove);
    reader.Read("MoveSpeed", MoveSpeed);
    reader.Read("HorMoveSpeed", HorMoveSpeed);
    reader.Read("HorMinMoveSpeed", HorMinMoveSpeed);
    reader.Read("HorFingerMoveDis", HorFingerMoveDis);
    reader.Read("HorMoveSpeedVal", HorMoveSpeedVal);
    reader.Read("MinX", MinX);
    reader.Read("MaxX", MaxX);
    reader.Read("HorMoveMethod", HorMoveMethod);
    reader.Read("VerMoveMethod", VerMoveMethod);
}
