/*
 * Collects mouse and touch input between frames in one queue with a shared bottom-left coordinate
 * system. HandleEvent sorts the events, the From helpers convert positions with the current window
 * size, and Queue stores the result until TakeEvents empties it. Resizing affects later
 * conversions; positions already queued stay as they were.
 */
#include "engine/input/sdl/SdlPointerBackend.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>

namespace engine {

SdlPointerBackend::SdlPointerBackend(int windowWidth, int windowHeight) {
    SetWindowSize(windowWidth, windowHeight);
}

void SdlPointerBackend::SetWindowSize(int width, int height) {
    // A minimum of 1 keeps the largest pixel index at 0 or above, which std::clamp in FromFinger
    // needs for a valid range.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

void SdlPointerBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                Queue(event.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                      FromMouse(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Queue(PointerEventKind::Move, FromMouse(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event.tfinger, event.type);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetWindowSize(event.window.data1, event.window.data2);
            }
            break;
        default:
            break;
    }
}

void SdlPointerBackend::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const auto position = FromFinger(finger.x, finger.y);
    if (type == SDL_FINGERDOWN) {
        if (!_primaryFinger) {
            // The finger is remembered together with its touch device, and both must match before
            // a later motion or lift counts as the primary pointer's.
            _primaryFinger = finger.fingerId;
            _primaryTouch = finger.touchId;
            Queue(PointerEventKind::Down, position);
        }
        return;
    }
    // An empty optional is unequal to any finger id, so motions and lifts are also dropped while
    // no finger is tracked.
    if (_primaryFinger != finger.fingerId || _primaryTouch != finger.touchId) {
        return;
    }
    if (type == SDL_FINGERUP) {
        // Frees the slot for the next finger that goes down; a finger already resting on the
        // screen does not take over.
        _primaryFinger.reset();
        Queue(PointerEventKind::Up, position);
    } else {
        Queue(PointerEventKind::Move, position);
    }
}

void SdlPointerBackend::Queue(PointerEventKind kind, glm::vec2 position) {
    // Only the last of a run of motions can change what a frame shows; keeping one keeps replays small.
    if (kind == PointerEventKind::Move && !_queue.empty() && _queue.back().kind == PointerEventKind::Move) {
        _queue.back().position = position;
        return;
    }
    _queue.push_back({kind, position});
}

glm::vec2 SdlPointerBackend::FromMouse(Sint32 x, Sint32 y) const {
    // In a window 600 high, SDL's top row 0 becomes 599 and its bottom row 599 becomes 0.
    return {static_cast<float>(x), static_cast<float>(_height - 1 - y)};
}

glm::vec2 SdlPointerBackend::FromFinger(float x, float y) const {
    const auto maxX = static_cast<float>(_width - 1);
    const auto maxY = static_cast<float>(_height - 1);
    // At width 800 an x of 1.0 scales to 800, one past the last pixel, and is clamped to 799.
    const auto pixelX = std::clamp(x * static_cast<float>(_width), 0.0f, maxX);
    const auto pixelY = std::clamp(y * static_cast<float>(_height), 0.0f, maxY);
    return {pixelX, maxY - pixelY};
}

void SdlPointerBackend::TakeEvents(std::vector<PointerEvent>& out) {
    // Appends, so events the caller already holds in the list stay in front.
    out.insert(out.end(), _queue.begin(), _queue.end());
    _queue.clear();
}

}  // namespace engine
