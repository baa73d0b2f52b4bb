#pragma once

#include <SDL_events.h>

namespace engine {

class KeyboardInput;

/// Hands SDL's text-input and key-down events to `keyboard`: composed text as text, and the editing
/// keys (backspace, delete, arrows, home, end, return, escape). Other events are ignored.
void FeedKeyboard(KeyboardInput& keyboard, const SDL_Event& event);

}  // namespace engine
