/*
 * Swaps queued typing into the frame's buffers, reusing both buffers' storage.
 */
#include "engine/input/KeyboardInput.h"

namespace engine {

void KeyboardInput::BeginFrame() {
    _frameText.swap(_queuedText);
    _queuedText.clear();
    _frameKeys.swap(_queuedKeys);
    _queuedKeys.clear();
}

}  // namespace engine
