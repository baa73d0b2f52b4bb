/*
 * Translates SDL events into device inputs and passes the steering and button ones to the pointer
 * backend. MapSdlInput picks a mapper by event type and returns nothing for events without a
 * meaning here. ApplyToPointer takes the result and returns false for the kinds it does not
 * handle, such as the pause and fullscreen toggles, so the caller can act on them.
 */
#include "engine/input/sdl/SdlInputMap.h"

#include <SDL_gamecontroller.h>

namespace engine {
namespace {

using Kind = DeviceInput::Kind;

std::optional<DeviceInput> MapKey(const SDL_KeyboardEvent& key) {
    // A held key sends repeated key-down events; without this check, holding F11 would keep
    // producing fullscreen toggles.
    if (key.repeat != 0) {
        return std::nullopt;
    }
    const bool down = key.type == SDL_KEYDOWN;
    auto action = [down](InputAction which) { return DeviceInput{Kind::Action, which, down, 0.0f}; };
    switch (key.keysym.sym) {
        case SDLK_a:
        case SDLK_LEFT:
            return action(InputAction::SteerLeft);
        case SDLK_d:
        case SDLK_RIGHT:
            return action(InputAction::SteerRight);
        case SDLK_SPACE:
            return action(InputAction::Tap);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return action(InputAction::Press);
        case SDLK_ESCAPE:
            // Toggles fire on the press alone; reporting the release as well would produce two
            // toggles per keystroke. Actions report both, because `down` tells them apart.
            return down ? std::optional(DeviceInput{Kind::TogglePause}) : std::nullopt;
        case SDLK_F11:
            return down ? std::optional(DeviceInput{Kind::ToggleFullscreen}) : std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<DeviceInput> MapButton(const SDL_ControllerButtonEvent& button) {
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    auto action = [down](InputAction which) { return DeviceInput{Kind::Action, which, down, 0.0f}; };
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A:
            return action(InputAction::Tap);
        case SDL_CONTROLLER_BUTTON_B:
            return action(InputAction::Press);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return action(InputAction::SteerLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return action(InputAction::SteerRight);
        case SDL_CONTROLLER_BUTTON_START:
            return down ? std::optional(DeviceInput{Kind::TogglePause}) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<DeviceInput> MapSdlInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return MapKey(event.key);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return MapButton(event.cbutton);
        case SDL_CONTROLLERAXISMOTION:
            // Other axes give no input. A value of -16384 becomes -0.5 and 32767 becomes 1.0;
            // dividing both signs by 32768 would leave full right just short of 1.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // SDL's axis runs -32768..32767; both ends map to full deflection.
                const float value = event.caxis.value < 0 ? static_cast<float>(event.caxis.value) / 32768.0f
                                                          : static_cast<float>(event.caxis.value) / 32767.0f;
                // The action and `down` are only fillers, as ApplyToPointer reads just `axis` for
                // this kind.
                return DeviceInput{Kind::SteerAxis, InputAction::Tap, false, value};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool ApplyToPointer(const DeviceInput& input, KeyPointerBackend& pointer) {
    switch (input.kind) {
        case Kind::Action:
            pointer.SetAction(input.action, input.down);
            return true;
        case Kind::SteerAxis:
            pointer.SetSteerAxis(input.axis);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
