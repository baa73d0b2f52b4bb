/*
 * Turns one SDL event at a time into calls on the keyboard's queue and keeps no state of its own.
 * A letter key matches no case in the switch because its character arrives separately as
 * SDL_TEXTINPUT.
 */
#include "engine/input/sdl/SdlKeyboardFeed.h"

#include "engine/input/KeyboardInput.h"

namespace engine {

void FeedKeyboard(KeyboardInput& keyboard, const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        keyboard.QueueText(event.text.text);
        return;
    }
    // The repeat flag of a key-down is not looked at, so holding Backspace queues another
    // Backspace for each repeat event SDL sends.
    if (event.type != SDL_KEYDOWN) {
        return;
    }
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            keyboard.QueueKey(EditKey::Backspace);
            break;
        case SDLK_DELETE:
            keyboard.QueueKey(EditKey::Delete);
            break;
        case SDLK_LEFT:
            keyboard.QueueKey(EditKey::Left);
            break;
        case SDLK_RIGHT:
            keyboard.QueueKey(EditKey::Right);
            break;
        case SDLK_HOME:
            keyboard.QueueKey(EditKey::Home);
            break;
        case SDLK_END:
            keyboard.QueueKey(EditKey::End);
            break;
        case SDLK_RETURN:
        // The keypad key has its own SDL code but is queued as the same Return.
        case SDLK_KP_ENTER:
            keyboard.QueueKey(EditKey::Return);
            break;
        case SDLK_ESCAPE:
            keyboard.QueueKey(EditKey::Escape);
            break;
        default:
            break;
    }
}

}  // namespace engine
