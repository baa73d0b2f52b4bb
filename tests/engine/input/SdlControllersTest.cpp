/*
 * Feeds a virtual SDL game controller through the controller, mapping and pointer layers, and
 * checks the pointer that comes out. Setting an axis or a button has no effect on the pointer
 * until Pump() runs a frame, which is also when a pad is noticed as attached or gone. SDL has to
 * outlive the objects built on it, so set-up and tear-down run in opposite order.
 */
#include "engine/input/sdl/SdlControllers.h"

#include <SDL.h>

#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/input/sdl/SdlInputMap.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A virtual pad on SDL's own controller layer: its stick and buttons arrive as real SDL events, which
/// go the way the game's event loop sends them (controllers, then the input map, then the pointer).
class SdlControllersWithPad : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Created before the pad is attached, so the pad reaches it as a device event in Pump(),
        // like one plugged in during play.
        _controllers = std::make_unique<SdlControllers>();
        SDL_VirtualJoystickDesc description{};
        // SDL refuses a description whose version does not match its own.
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "test pad";
        _deviceIndex = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(_deviceIndex, 0) << SDL_GetError();
        auto backend =
            std::make_unique<KeyPointerBackend>(std::make_unique<ScriptedPointerBackend>(), 400, 800);
        _keys = backend.get();
        _input = std::make_unique<PointerInput>(std::move(backend));
        Pump();
        ASSERT_EQ(_controllers->Count(), 1);
    }

    void TearDown() override {
        _input.reset();
        // The controllers must let go of their SDL handles before SDL shuts down. _keys already
        // dangles here, as its owner is gone.
        _controllers.reset();
        SDL_Quit();
    }

    /// One frame of the game's loop: SDL's events, then the pointer.
    void Pump() {
        // Turns the values set on the virtual pad into events before the queue is drained.
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            _controllers->HandleEvent(event);
            if (auto mapped = MapSdlInput(event)) {
                ApplyToPointer(*mapped, *_keys);
            }
        }
        // Comes after the events and before BeginFrame, so that input mapped in this frame reaches
        // the pointer in the same frame.
        _keys->Update(1.0f / 60.0f);
        _input->BeginFrame();
    }

    /// The pad as the controllers opened it.
    [[nodiscard]] SDL_Joystick* Pad() const {
        // SDL finds a joystick by instance id only while it is open, so null here means the
        // controllers did not open the pad.
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(_deviceIndex));
    }

    int _deviceIndex = -1;
    std::unique_ptr<SdlControllers> _controllers;
    KeyPointerBackend* _keys = nullptr;
    std::unique_ptr<PointerInput> _input;
};

TEST_F(SdlControllersWithPad, TheLeftStickDragsThePointerAndCentringLetsGo) {
    SDL_Joystick* pad = Pad();
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(_input->Held());
    const float start = _input->Position().x;
    for (int frame = 0; frame < 10; ++frame) {
        Pump();
    }
    // At full tilt the pointer crosses about one screen width a second: 400 / 60 is some 6.7 a
    // frame, or 67 in ten frames. The limit of 30 leaves room for rounding.
    EXPECT_GT(_input->Position().x, start + 30.0f);

    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0), 0);
    Pump();
    EXPECT_FALSE(_input->Held());
}

TEST_F(SdlControllersWithPad, ButtonATapsAndAPadThatGoesAwayIsClosed) {
    SDL_Joystick* pad = Pad();
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
    Pump();
    EXPECT_TRUE(_input->Pressed());

    // Detaching makes the pad pointer unusable. The count drops when Pump() passes on the removal
    // event.
    ASSERT_EQ(SDL_JoystickDetachVirtual(_deviceIndex), 0);
    Pump();
    EXPECT_EQ(_controllers->Count(), 0);
}

}  // namespace
}  // namespace engine
