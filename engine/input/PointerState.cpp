/*
 * Folds a frame's events into one state, making an edge only when the held flag changes.
 */
#include "engine/input/PointerState.h"

namespace engine {

void PointerState::Advance(std::span<const PointerEvent> events) {
    // Position and the held flag carry over between frames; only edges reset.
    _pressed = false;
    _released = false;
    for (const auto& event : events) {
        // Applies to every kind, so the frame's last event decides.
        _position = event.position;
        switch (event.kind) {
            case PointerEventKind::Down:
                if (!_held) {
                    _pressed = true;
                    _held = true;
                }
                break;
            case PointerEventKind::Up:
                if (_held) {
                    _released = true;
                    _held = false;
                }
                break;
            case PointerEventKind::Move:
                break;
        }
    }
}

}  // namespace engine
