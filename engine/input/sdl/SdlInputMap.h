#pragma once

#include <SDL_events.h>

#include <optional>

#include "engine/input/KeyPointerBackend.h"

namespace engine {

/// What one SDL keyboard or controller event asks of the game. The mapping:
///
/// | input                                   | meaning                         |
/// |-----------------------------------------|---------------------------------|
/// | A, Left arrow / D, Right arrow          | steer left / right while held   |
/// | Space                                   | tap                             |
/// | Enter, keypad Enter                     | press, held while the key is    |
/// | Escape                                  | pause or resume                 |
/// | F11                                     | borderless fullscreen on or off |
/// | controller left stick (x), d-pad ← →    | steer                           |
/// | controller A                            | tap                             |
/// | controller B                            | press, held while the button is |
/// | controller Start                        | pause or resume                 |
struct DeviceInput {
    enum class Kind { Action, SteerAxis, TogglePause, ToggleFullscreen };
    Kind kind = Kind::Action;
    InputAction action = InputAction::Tap;
    bool down = false;
    /// For SteerAxis: -1 (left) .. 1 (right).
    float axis = 0.0f;

    bool operator==(const DeviceInput&) const = default;
};

/// The meaning of `event`, or none for events that are not keyboard or controller input the game
/// uses (key repeats included: a held key is one press).
[[nodiscard]] std::optional<DeviceInput> MapSdlInput(const SDL_Event& event);

/// Hands a mapped input to the key pointer; pause and fullscreen are the application's to handle.
/// True when `input` was one the pointer takes.
bool ApplyToPointer(const DeviceInput& input, KeyPointerBackend& pointer);

}  // namespace engine
