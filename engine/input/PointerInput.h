#pragma once

#include <glm/vec2.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/IPointerBackend.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerState.h"

namespace engine {

/// What game code reads about the primary pointer. Owns its backend. Main thread only.
///
/// Call `BeginFrame()` once at the start of every frame, after the application has fed that frame's
/// window events to its backend and before any game code reads input; the readings then hold for the
/// whole frame. Edges (`Pressed`, `Released`) last exactly the one frame in which they happened.
class PointerInput {
public:
    /// `backend` must not be null.
    explicit PointerInput(std::unique_ptr<IPointerBackend> backend);

    /// Takes the backend's events since the last frame and advances the state. No allocation once the
    /// event buffer has grown to the busiest frame's size.
    void BeginFrame();

    [[nodiscard]] bool Pressed() const { return _state.Pressed(); }
    [[nodiscard]] bool Held() const { return _state.Held(); }
    [[nodiscard]] bool Released() const { return _state.Released(); }
    /// Pixels, origin at the bottom-left pixel, y up.
    [[nodiscard]] glm::vec2 Position() const { return _state.Position(); }
    /// 1 while the button is held, else 0.
    [[nodiscard]] int TouchCount() const { return _state.TouchCount(); }

    [[nodiscard]] const PointerState& State() const { return _state; }
    /// The events that made the current frame; valid until the next `BeginFrame()`.
    [[nodiscard]] std::span<const PointerEvent> FrameEvents() const { return _frameEvents; }
    /// Number of `BeginFrame()` calls so far; the current frame's index is `Frame() - 1`.
    [[nodiscard]] std::int64_t Frame() const { return _frame; }
    /// The owned backend, for the application to feed (it keeps ownership here).
    [[nodiscard]] IPointerBackend& Backend() { return *_backend; }

private:
    std::unique_ptr<IPointerBackend> _backend;
    std::vector<PointerEvent> _frameEvents;
    PointerState _state;
    std::int64_t _frame = 0;
};

}  // namespace engine
