/*
 * Checks how raw SDL keyboard and game controller events become the game's device inputs. Small
 * builders make zeroed SDL events, and a parameterised table compares the result of MapSdlInput
 * for each row with the expected input, or with nothing for an event that has no meaning here. The
 * last test carries the mapped inputs on through ApplyToPointer into a KeyPointerBackend and reads
 * them back from PointerInput, so it covers the way from an SDL event to a press.
 */
#include "engine/input/sdl/SdlInputMap.h"

#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = DeviceInput::Kind;

// SDL_Event is a union whose members all start with the type, so both assignments write the same
// value. A non-zero repeat marks the events that the system sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Button(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// Takes the raw 16-bit stick value, which runs from -32768 to 32767.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// An empty expected value means that the event must be dropped.
struct MapCase {
    const char* name;
    SDL_Event event;
    std::optional<DeviceInput> expected;
};

// The axis value stays 0 because an action carries only its down flag.
DeviceInput Action(InputAction action, bool down) {
    return {Kind::Action, action, down, 0.0f};
}

class SdlInputMap : public testing::TestWithParam<MapCase> {};

TEST_P(SdlInputMap, MapsTheEvent) {
    EXPECT_EQ(MapSdlInput(GetParam().event), GetParam().expected);
}

// The raw axis range is lopsided, yet both ends must give exactly -1 and 1: dividing by 32767
// alone would put full left just past -1. A repeated Space gives nothing, so holding it can't
// produce a row of taps. Escape acts on the way down only.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlInputMap,
    testing::Values(MapCase{"A", Key(SDL_KEYDOWN, SDLK_a), Action(InputAction::SteerLeft, true)},
                    MapCase{"LeftUp", Key(SDL_KEYUP, SDLK_LEFT), Action(InputAction::SteerLeft, false)},
                    MapCase{"D", Key(SDL_KEYDOWN, SDLK_d), Action(InputAction::SteerRight, true)},
                    MapCase{"Right", Key(SDL_KEYDOWN, SDLK_RIGHT), Action(InputAction::SteerRight, true)},
                    MapCase{"Space", Key(SDL_KEYDOWN, SDLK_SPACE), Action(InputAction::Tap, true)},
                    MapCase{"SpaceRepeat", Key(SDL_KEYDOWN, SDLK_SPACE, 1), std::nullopt},
                    MapCase{"Enter", Key(SDL_KEYDOWN, SDLK_RETURN), Action(InputAction::Press, true)},
                    MapCase{"KeypadEnterUp", Key(SDL_KEYUP, SDLK_KP_ENTER),
                            Action(InputAction::Press, false)},
                    MapCase{"Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), DeviceInput{Kind::TogglePause}},
                    MapCase{"EscapeUp", Key(SDL_KEYUP, SDLK_ESCAPE), std::nullopt},
                    MapCase{"F11", Key(SDL_KEYDOWN, SDLK_F11), DeviceInput{Kind::ToggleFullscreen}},
                    MapCase{"OtherKey", Key(SDL_KEYDOWN, SDLK_q), std::nullopt},
                    MapCase{"PadA", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                            Action(InputAction::Tap, true)},
                    MapCase{"PadB", Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
                            Action(InputAction::Press, false)},
                    MapCase{"PadLeft", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                            Action(InputAction::SteerLeft, true)},
                    MapCase{"PadStart", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
                            DeviceInput{Kind::TogglePause}},
                    MapCase{"StickFullLeft", Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768),
                            DeviceInput{Kind::SteerAxis, InputAction::Tap, false, -1.0f}},
                    MapCase{"StickFullRight", Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767),
                            DeviceInput{Kind::SteerAxis, InputAction::Tap, false, 1.0f}},
                    MapCase{"StickY", Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SdlInputMapToPointer, KeysReachThePointerAndPauseAndFullscreenStayWithTheApplication) {
    auto backend = std::make_unique<KeyPointerBackend>(std::make_unique<ScriptedPointerBackend>(), 100, 100);
    // The reference stays good after the move below, since moving a unique_ptr hands over the
    // object without relocating it.
    auto& keys = *backend;
    PointerInput input(std::move(backend));
    // False says that the pointer did not take the input, so the caller has to handle it.
    EXPECT_FALSE(ApplyToPointer(*MapSdlInput(Key(SDL_KEYDOWN, SDLK_ESCAPE)), keys));
    EXPECT_FALSE(ApplyToPointer(*MapSdlInput(Key(SDL_KEYDOWN, SDLK_F11)), keys));
    // Update runs before BeginFrame, so that the frame being started sees what the keys did.
    keys.Update(0.016f);
    input.BeginFrame();
    EXPECT_FALSE(input.Pressed());

    EXPECT_TRUE(
        ApplyToPointer(*MapSdlInput(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)), keys));
    keys.Update(0.016f);
    input.BeginFrame();
    EXPECT_TRUE(input.Pressed());
}

}  // namespace
}  // namespace engine
