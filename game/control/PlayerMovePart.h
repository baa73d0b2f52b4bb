#pragma once

#include "engine/core/Component.h"
#include "game/control/PlayerMoveMethod.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <functional>

/// Drag steering for any object: pushes it forward at `MoveSpeed` and slides it sideways while the
/// primary pointer is dragged, keeping its world x in [`MinX`, `MaxX`]. Each axis moves by its own
/// `PlayerMoveMethod`, so the feel can be compared at run time (the tuning overlay edits these fields).
///
/// It moves only when its owner calls `OnUpdate` once per frame; in the tuning scene that owner is the
/// overlay `PlayerMoveGUI`. Pointer positions are screen pixels, not scaled by the screen's size.
class PlayerMovePart final : public engine::Component {
public:
    bool ClickStart = false;
    bool CanMove = false;
    /// World units per second.
    float MoveSpeed = 5.0f;
    /// The current sideways speed: recomputed on every frame in which the finger moved.
    float HorMoveSpeed = 10.0f;
    float HorMinMoveSpeed = 15.0f;
    /// Pixels of finger travel in one frame that add one `HorMoveSpeedVal` to the sideways speed.
    float HorFingerMoveDis = 50.0f;
    float HorMoveSpeedVal = 50.0f;
    float MinX = -4.0f;
    float MaxX = 4.0f;
    PlayerMoveMethod HorMoveMethod = PlayerMoveMethod::SetPos;
    PlayerMoveMethod VerMoveMethod = PlayerMoveMethod::SetPos;
    /// Called once, at the press that starts a component waiting with `ClickStart`.
    std::function<void()> StartMove;
    /// Horizontal finger travel in this frame, pixels.
    float FingerMoveX = 0.0f;
    glm::vec2 lastPos{0.0f};
    glm::vec2 currPos{0.0f};
    glm::vec2 offset{0.0f};

    /// One frame of steering; `isControlHorizontal` false keeps the object from sliding (the speed
    /// bookkeeping still follows the finger).
    void OnUpdate(bool isControlHorizontal);
    /// Takes the pointer's current position as the last one, so that the next drag does not jump.
    void Reiniti();
    /// Sets the forward speed; a negative value restores the speed the component was created with.
    void ResetSpeed(float speed);

    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;

private:
    void FrameStep(bool isControlHorizontal);
    void MoveSideways(float direction, float deltaTime);
    void MoveForward(float deltaTime);

    float _originSpeed = 5.0f;
};
