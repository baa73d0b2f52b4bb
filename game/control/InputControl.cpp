/*
 * Turns pointer positions into a pull strength and hands it to whichever callbacks are set.
 * TouchDown must come first, as it fixes the origin that later moves are measured from.
 */
#include "game/control/InputControl.h"

#include <cmath>

void InputControl::TouchDown(const glm::vec2& pos) {
    _touchDownPos = pos;
    _borderPos = pos - glm::vec2(0.0f, _borderY);
    _powerY = 0.0f;
}

void InputControl::TouchMoving(const glm::vec2& pos) {
    const float border = std::abs(_borderPos.y - _touchDownPos.y);
    // Smaller y counts as further down; the border test also prevents a division by zero.
    if (pos.y <= _touchDownPos.y && border > 0.0f) {
        _touchOffset = std::abs(pos.y - _touchDownPos.y);
        // With the default border, a pull of 133.4 pixels gives 0.5; longer pulls may exceed 1.
        _powerY = _touchOffset / border;
    } else {
        _touchOffset = 0.0f;
        _powerY = 0.0f;
    }
    if (HandlerMoveYOffsetEvent) {
        HandlerMoveYOffsetEvent(_powerY, _touchThreshold);
    }
    if (MoveAction) {
        MoveAction(_powerY);
    }
}

void InputControl::TouchEnd(const glm::vec2& /*pos*/) {
    // Reports the strength from the last move, not from the release position; without a move it is
    // 0.
    if (HandlerOffsetYEvent) {
        HandlerOffsetYEvent(_powerY);
    }
    if (UpAction) {
        UpAction();
    }
}
