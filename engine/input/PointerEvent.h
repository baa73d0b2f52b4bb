#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// What happened to the primary pointer (left mouse button or first touch).
enum class PointerEventKind { Down, Up, Move };

/// One change of the primary pointer, as a backend reports it.
/// `position` is in pixels of the game's screen space: origin at the bottom-left pixel, x to the right,
/// y up, so the top-right pixel of a W x H window is (W - 1, H - 1). Values may be fractional and may lie
/// outside the window while a drag leaves it.
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    glm::vec2 position{0.0f, 0.0f};

    bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
