/*
 * Pulls each frame's events from the backend and folds them into the pointer state.
 */
#include "engine/input/PointerInput.h"

#include <cassert>
#include <utility>

namespace engine {

PointerInput::PointerInput(std::unique_ptr<IPointerBackend> backend) : _backend(std::move(backend)) {
    assert(_backend && "PointerInput needs a backend");
}

void PointerInput::BeginFrame() {
    // Backends append, so the old events must go first.
    _frameEvents.clear();
    _backend->TakeEvents(_frameEvents);
    _state.Advance(_frameEvents);
    ++_frame;
}

}  // namespace engine
