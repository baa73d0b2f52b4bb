/*
 * Turns held actions, taps and a stick axis into pointer events and appends them to those of a
 * wrapped backend. The setters only record state; Update compares it with the press already down
 * and queues Down, Move and Up, and TakeEvents delivers the queue. TakeEvents also tracks whether
 * the wrapped backend holds the pointer, so Update sees that state as of the previous take.
 */
#include "engine/input/KeyPointerBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

KeyPointerBackend::KeyPointerBackend(std::unique_ptr<IPointerBackend> inner, int width, int height)
    : _inner(std::move(inner)) {
    SetScreenSize(width, height);
}

void KeyPointerBackend::SetScreenSize(int width, int height) {
    // At least one pixel, so that the upper bound `_width - 1` of the clamp in Update never falls
    // below zero.
    _width = static_cast<float>(std::max(width, 1));
    _height = static_cast<float>(std::max(height, 1));
}

void KeyPointerBackend::SetAction(InputAction action, bool down) {
    switch (action) {
        case InputAction::SteerLeft:
            _left = down;
            break;
        case InputAction::SteerRight:
            _right = down;
            break;
        case InputAction::Press:
            _pressHeld = down;
            break;
        case InputAction::Tap:
            _tapHeld = down;
            if (down) {
                ++_pendingTaps;
            }
            break;
    }
}

void KeyPointerBackend::SetSteerAxis(float value) {
    const float magnitude = std::abs(value);
    if (!(magnitude > kStickDeadZone)) {  // also catches NaN
        _axis = 0.0f;
        return;
    }
    // Rescaled so that full speed is still reached at full deflection.
    const float scaled = (std::min(magnitude, 1.0f) - kStickDeadZone) / (1.0f - kStickDeadZone);
    _axis = std::copysign(scaled, value);
}

// Opposite keys cancel out, and a key plus the stick is no faster than either at full deflection.
float KeyPointerBackend::Steering() const {
    const float keys = (_right ? 1.0f : 0.0f) - (_left ? 1.0f : 0.0f);
    return std::clamp(keys + _axis, -1.0f, 1.0f);
}

glm::vec2 KeyPointerBackend::PressPoint() const {
    // On a 540 by 960 screen the default is (270, 320).
    return _pressPoint.value_or(glm::vec2{std::floor(_width * 0.5f), std::floor(_height / 3.0f)});
}

void KeyPointerBackend::Emit(PointerEventKind kind) {
    _queue.push_back({kind, _position});
}

void KeyPointerBackend::Update(float seconds) {
    const float steering = Steering();
    const bool wantHeld = steering != 0.0f || _pressHeld;
    for (; _pendingTaps > 0; --_pendingTaps) {
        // Taps made during the wrapped backend's press are dropped, not saved for later.
        if (_innerHeld) {
            continue;
        }
        if (!_held) {
            _position = PressPoint();
            Emit(PointerEventKind::Down);
            Emit(PointerEventKind::Up);
        } else {
            // Lifts and presses again at the current position, so the hold goes on and `_held`
            // stays true.
            Emit(PointerEventKind::Up);
            Emit(PointerEventKind::Down);
        }
    }
    // If the wrapped backend blocks this, a hold that is still wanted starts in a later Update.
    // Press takes priority over steering in choosing the starting point.
    if (wantHeld && !_held && !_innerHeld) {
        _position = _pressHeld ? PressPoint() : glm::vec2{std::floor(_width * 0.5f), PressPoint().y};
        Emit(PointerEventKind::Down);
        _held = true;
    }
    if (_held && steering != 0.0f && seconds > 0.0f) {
        // Half deflection on a 540 pixel wide screen moves 4.5 pixels in 1/60 s. At the screen
        // edge x stops changing and no Move is sent.
        const float step = steering * kScreensPerSecond * _width * seconds;
        const float x = std::clamp(_position.x + step, 0.0f, _width - 1.0f);
        if (x != _position.x) {
            _position.x = x;
            Emit(PointerEventKind::Move);
        }
    }
    if (!wantHeld && _held) {
        Emit(PointerEventKind::Up);
        _held = false;
    }
}

void KeyPointerBackend::TakeEvents(std::vector<PointerEvent>& out) {
    // Events the caller already had in `out` are not the wrapped backend's and must not affect
    // `_innerHeld`.
    const auto first = out.size();
    _inner->TakeEvents(out);
    for (auto at = first; at < out.size(); ++at) {
        if (out[at].kind == PointerEventKind::Down) {
            _innerHeld = true;
        } else if (out[at].kind == PointerEventKind::Up) {
            _innerHeld = false;
        }
    }
    out.insert(out.end(), _queue.begin(), _queue.end());
    _queue.clear();
}

}  // namespace engine
