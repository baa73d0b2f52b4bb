#pragma once

#include <glm/vec2.hpp>
#include <functional>

/// A downward-pull gauge: how far the pointer has been pulled down from where it went down, as a
/// fraction of `_borderY` pixels. Fed by its owner's `TouchDown`, `TouchMoving` and `TouchEnd`.
class InputControl {
public:
    std::function<void(float)> HandlerOffsetYEvent;
    std::function<void(float, float)> HandlerMoveYOffsetEvent;
    std::function<void(float)> MoveAction;
    std::function<void()> UpAction;

    /// `borderY`: pull in pixels that counts as 1 (a fifth of a 1334-pixel design screen by default);
    /// `touchThreshold`: passed on to `HandlerMoveYOffsetEvent` listeners as it is.
    explicit InputControl(float borderY = 266.8f, float touchThreshold = 0.5f)
        : _borderY(borderY), _touchThreshold(touchThreshold) {}

    void Initi() {}
    void Reiniti() { _powerY = 0.0f; }
    void TouchDown(const glm::vec2& pos);
    void TouchMoving(const glm::vec2& pos);
    void TouchEnd(const glm::vec2& pos);

    /// Pull in pixels below the down position; 0 above it.
    [[nodiscard]] float TouchOffset() const { return _touchOffset; }
    [[nodiscard]] float PowerY() const { return _powerY; }

private:
    glm::vec2 _touchDownPos{0.0f};
    glm::vec2 _borderPos{0.0f};
    float _powerY = 0.0f;
    float _borderY;
    float _touchThreshold;
    float _touchOffset = 0.0f;
};
