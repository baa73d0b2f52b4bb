#include "engine/input/KeyPointerBackend.h"

#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 900;
constexpr float kFrame = 0.1f;

/// Keys over a scripted mouse, read through the pointer as the game reads it.
struct Rig {
    explicit Rig(std::vector<PointerScriptStep> mouse = {}) {
        auto keyBackend = std::make_unique<KeyPointerBackend>(
            std::make_unique<ScriptedPointerBackend>(std::move(mouse)), kWidth, kHeight);
        keys = keyBackend.get();
        input = std::make_unique<PointerInput>(std::move(keyBackend));
    }
    void Frame() {
        keys->Update(kFrame);
        input->BeginFrame();
    }
    KeyPointerBackend* keys = nullptr;
    std::unique_ptr<PointerInput> input;
};

TEST(KeyPointer, SteeringHoldsThePointerAndDragsItSideways) {
    Rig rig;
    rig.keys->SetAction(InputAction::SteerRight, true);
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    // Down at the centre column, then a tenth of a second at one screen width a second.
    EXPECT_FLOAT_EQ(rig.input->Position().x, 300.0f + 60.0f);
    EXPECT_FLOAT_EQ(rig.input->Position().y, 300.0f);
    rig.Frame();
    EXPECT_TRUE(rig.input->Held());
    EXPECT_FALSE(rig.input->Pressed());
    EXPECT_FLOAT_EQ(rig.input->Position().x, 420.0f);
    for (int frame = 0; frame < 20; ++frame) {
        rig.Frame();
    }
    EXPECT_FLOAT_EQ(rig.input->Position().x, kWidth - 1.0f);  // stops at the edge of the screen

    rig.keys->SetAction(InputAction::SteerRight, false);
    rig.Frame();
    EXPECT_TRUE(rig.input->Released());
    EXPECT_FALSE(rig.input->Held());

    // The next steer starts from the centre again, so there is room to go back left.
    rig.keys->SetAction(InputAction::SteerLeft, true);
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    EXPECT_FLOAT_EQ(rig.input->Position().x, 240.0f);
}

TEST(KeyPointer, OppositeKeysCancelAndTheStickSteersByDeflection) {
    Rig rig;
    rig.keys->SetAction(InputAction::SteerLeft, true);
    rig.keys->SetAction(InputAction::SteerRight, true);
    rig.Frame();
    EXPECT_FALSE(rig.input->Held());

    rig.keys->SetAction(InputAction::SteerLeft, false);
    rig.keys->SetAction(InputAction::SteerRight, false);
    rig.keys->SetSteerAxis(0.2f);  // inside the dead zone
    rig.Frame();
    EXPECT_FALSE(rig.input->Held());
    rig.keys->SetSteerAxis(-0.625f);  // halfway between the dead zone and full: half speed
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    EXPECT_FLOAT_EQ(rig.input->Position().x, 300.0f - 30.0f);
    rig.keys->SetSteerAxis(0.0f);
    rig.Frame();
    EXPECT_TRUE(rig.input->Released());
}

TEST(KeyPointer, TapIsAPressAndReleaseInOneFrameAndPressHolds) {
    Rig rig;
    rig.keys->SetAction(InputAction::Tap, true);
    rig.keys->SetAction(InputAction::Tap, false);
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    EXPECT_TRUE(rig.input->Released());
    EXPECT_FALSE(rig.input->Held());

    // Three taps between two frames are three presses, as the battle counts them.
    for (int tap = 0; tap < 3; ++tap) {
        rig.keys->SetAction(InputAction::Tap, true);
    }
    rig.Frame();
    int downs = 0;
    for (const auto& event : rig.input->FrameEvents()) {
        downs += event.kind == PointerEventKind::Down ? 1 : 0;
    }
    EXPECT_EQ(downs, 3);

    rig.keys->SetPressPoint(glm::vec2{100.0f, 50.0f});  // a screen aims the press at its button
    rig.keys->SetAction(InputAction::Press, true);
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    EXPECT_EQ(rig.input->Position(), glm::vec2(100.0f, 50.0f));
    rig.Frame();
    EXPECT_TRUE(rig.input->Held());
    rig.keys->SetAction(InputAction::Press, false);
    rig.Frame();
    EXPECT_TRUE(rig.input->Released());
}

TEST(KeyPointer, AHeldTapKeyIsOneTapAndSaysItIsHeldUntilItGoesUp) {
    Rig rig;
    rig.keys->SetAction(InputAction::Tap, true);
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    EXPECT_TRUE(rig.keys->TapHeld());
    rig.Frame();
    EXPECT_FALSE(rig.input->Pressed()) << "held, the key taps once";
    EXPECT_TRUE(rig.keys->TapHeld());
    rig.keys->SetAction(InputAction::Tap, false);
    rig.Frame();
    EXPECT_FALSE(rig.keys->TapHeld());
}

TEST(KeyPointer, TapWhileSteeringIsARepress) {
    Rig rig;
    rig.keys->SetAction(InputAction::SteerLeft, true);
    rig.Frame();
    rig.keys->SetAction(InputAction::Tap, true);
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
    EXPECT_TRUE(rig.input->Held());
}

TEST(KeyPointer, AMouseDragKeepsThePointerToItself) {
    Rig rig({{0, {PointerEventKind::Down, {10.0f, 20.0f}}}, {3, {PointerEventKind::Up, {15.0f, 20.0f}}}});
    rig.Frame();  // the mouse goes down
    rig.keys->SetAction(InputAction::SteerRight, true);
    rig.keys->SetAction(InputAction::Tap, true);
    rig.Frame();
    rig.Frame();
    EXPECT_TRUE(rig.input->Held());
    EXPECT_EQ(rig.input->Position(), glm::vec2(10.0f, 20.0f));  // no key moved it
    rig.Frame();  // the mouse goes up; the held key may now steer
    EXPECT_TRUE(rig.input->Released());
    rig.Frame();
    EXPECT_TRUE(rig.input->Pressed());
}

}  // namespace
}  // namespace engine
