#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

/// Animates a level object: swings it back and forth (`Rotate`), or slides it between bounds, spins
/// it and pulses its scale (`Move`). Every value comes from the level scene.
class DynamicObject final : public engine::Component {
public:
    enum class AniType : std::int32_t { Rotate = 0, Move = 1 };
    enum class MoveSpace : std::int32_t { LocalPosition = 0, Position = 1 };
    enum class MovementAxis : std::int32_t { x = 0, y = 1, z = 2 };
    enum class RotationAxis : std::int32_t { x = 0, y = 1, z = 2 };

    engine::Ref<engine::Transform> target;
    AniType curAniType = AniType::Move;
    MovementAxis rotateAxis = MovementAxis::x;
    float minRotateAngle = -80.0f;
    float maxRotateAngle = 80.0f;
    /// Seconds for one swing from the start angle to the end angle.
    float rotateTime = 2.0f;

    bool enableMovement = false;
    /// Units per second.
    float moveSpeed = 3.0f;
    /// Seconds of pause at each end of the slide.
    float waitTime = 0.25f;
    float min_X_bounds = -9.75f;
    float max_X_bounds = 9.75f;
    float min_Y_bounds = 0.0f;
    float max_Y_bounds = 0.0f;
    float min_Z_bounds = 0.0f;
    float max_Z_bounds = 0.0f;
    std::int32_t moveDirection = 1;
    bool influenceRotation = false;
    bool influenceMovement = false;
    /// Game time at which the current pause ends.
    float moveTime = 0.0f;
    MoveSpace movementSpace = MoveSpace::LocalPosition;
    MovementAxis movementAxis = MovementAxis::x;

    bool enableRotation = false;
    /// Degrees per second.
    float rotateSpeed = 200.0f;
    RotationAxis rotationAxis = RotationAxis::x;
    bool pingPongRotation = false;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    std::int32_t toggleRotation = 1;

    bool enableScaling = false;
    float sizeTo = 0.0f;
    /// Seconds of one scale animation.
    float scaleTime = 3.0f;
    float sizeFrom = 1.0f;

    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Slide();
    void SpinOrPulse();
    /// The spin direction of the angle test.
    std::int32_t SpinDirection();

    engine::Tween _pulse;
};

}  // namespace game
