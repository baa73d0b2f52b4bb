#pragma once

#include <glm/vec2.hpp>
#include <span>

#include "engine/input/PointerEvent.h"

namespace engine {

/// The primary pointer as seen by one frame. A mouse emulates a single touch.
///
/// Within a frame the events are applied in order: a press and a release in the same frame both show
/// (`Pressed()` and `Released()` true), and `Held()` tells the state the frame ended in. A second "down"
/// while already held, or an "up" while not held, moves the pointer but makes no edge.
class PointerState {
public:
    /// Starts the next frame: clears the previous frame's edges, then folds in this frame's events.
    /// Allocates nothing.
    void Advance(std::span<const PointerEvent> events);

    /// The button went down during this frame.
    [[nodiscard]] bool Pressed() const { return _pressed; }
    /// The button is down at the end of this frame (true on the press frame, false on the release frame).
    [[nodiscard]] bool Held() const { return _held; }
    /// The button went up during this frame.
    [[nodiscard]] bool Released() const { return _released; }
    /// Last known position, pixels, origin bottom-left, y up; (0, 0) before the first event.
    [[nodiscard]] glm::vec2 Position() const { return _position; }
    /// 1 while held, else 0.
    [[nodiscard]] int TouchCount() const { return _held ? 1 : 0; }

    bool operator==(const PointerState&) const = default;

private:
    glm::vec2 _position{0.0f, 0.0f};
    bool _pressed = false;
    bool _held = false;
    bool _released = false;
};

}  // namespace engine
