#pragma once

#include <SDL_events.h>

#include <optional>
#include <vector>

#include "engine/input/IPointerBackend.h"
#include "engine/input/PointerEvent.h"

namespace engine {

/// Turns SDL mouse and touch events into primary-pointer events. The application owns the event pump and
/// hands every event to `HandleEvent`; `PointerInput` collects them once per frame. Main thread only.
///
/// - Left mouse button down/up and mouse motion map directly. Other buttons are ignored, and so are the
///   mouse events SDL makes up from touches, since the touches themselves are handled.
/// - The first finger down (while no finger is tracked) is the primary pointer until it lifts; other
///   fingers are ignored. Touches SDL makes up from the mouse are ignored.
/// - Positions are flipped from SDL's top-left origin to bottom-left, y up: y = height - 1 - sdlY.
///   Finger coordinates (0..1) are scaled by the window size and clamped to its pixels first.
class SdlPointerBackend final : public IPointerBackend {
public:
    /// Window size in window coordinates, the units of SDL's mouse events (not drawable pixels).
    /// Sizes below 1 are taken as 1.
    SdlPointerBackend(int windowWidth, int windowHeight);

    /// Queues the pointer event that `event` means, if any. Window size changes are picked up here too.
    void HandleEvent(const SDL_Event& event);
    /// For applications that learn the size by other means than SDL's window events.
    void SetWindowSize(int width, int height);

    void TakeEvents(std::vector<PointerEvent>& out) override;

private:
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void Queue(PointerEventKind kind, glm::vec2 position);
    [[nodiscard]] glm::vec2 FromMouse(Sint32 x, Sint32 y) const;
    [[nodiscard]] glm::vec2 FromFinger(float x, float y) const;

    std::vector<PointerEvent> _queue;
    std::optional<SDL_FingerID> _primaryFinger;
    SDL_TouchID _primaryTouch = 0;
    int _width = 1;
    int _height = 1;
};

}  // namespace engine
