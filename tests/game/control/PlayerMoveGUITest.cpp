/*
 * Tests the tuning panel's number parsing and then the panel itself, loaded from its prefab into a
 * headless engine. Text, list choices and pointer events go in through the GUI or the scripted
 * input, and the results are read from the PlayerMovePart that the GUI points to. Queued input
 * takes effect when a frame runs, while list choices and the opening and closing of the panel are
 * checked without one. The overlay belongs to the fixture, so the last test can look at the drawn
 * rectangles directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/render/Overlay2D.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/control/PlayerMoveGUI.h"
#include "game/control/PlayerMovePart.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// "Whole" is about the text, not the value: 1.5 is accepted, while 1x is refused although it
// starts with a digit. An empty optional stands for a refusal, which keeps it apart from a typed
// zero.
TEST(PlayerMoveGUIText, OnlyWholeNumbersReadAsValues) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    for (const Case& c : {Case{"12", 12.0f}, Case{"-4", -4.0f}, Case{"1.5", 1.5f}, Case{"+3", 3.0f},
                          Case{"", {}}, Case{"abc", {}}, Case{"1x", {}}, Case{".", {}}, Case{"-", {}}}) {
        EXPECT_EQ(PlayerMoveGUI::ParseNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The shipped tuning scene, run headless with scripted input.
class TuningScene : public ::testing::Test {
protected:
    // The game types are registered before the prefab that uses them is instantiated. The size and
    // the overlay are set before the first frames, because the button's place is checked against a
    // width of 540. A failed assertion here keeps the test body from running with null pointers.
    void SetUp() override {
        game::RegisterGameTypes();
        engine = testing_support::CreateHeadlessEngine(dataDir, pointer);
        ASSERT_NE(engine, nullptr);
        auto& world = engine->GetWorld();
        world.SetActiveScene(world.CreateScene("Tuning"));
        auto prefab = engine->GetResources().Load<engine::Prefab>("Prefab/Tools/Tuning");
        ASSERT_NE(prefab, nullptr);
        auto* root = engine::Instantiate(*prefab, world);
        ASSERT_NE(root, nullptr);
        gui = root->GetComponent<PlayerMoveGUI>();
        ASSERT_NE(gui, nullptr);
        part = gui->MovePart.Get();
        ASSERT_NE(part, nullptr);
        // Draw the overlay into a 2D layer of our own: nothing is rendered headless.
        world.GetServices().overlay = &overlay;
        world.GetServices().screenWidth = 540;
        world.GetServices().screenHeight = 960;
        Frames(2);
    }
    // The engine goes before its data directory. It also has to go before the overlay, which its
    // services point to and which, being declared later, would otherwise be destroyed first.
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Clearing before each frame leaves the rectangles of the last frame only; without it, counts
    // would grow with the number of frames run.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            overlay.Clear();
            engine->RunFrame(1.0f / 60.0f);
        }
    }
    // The event is stamped for the coming frame and does nothing until Frames runs.
    void Queue(engine::PointerEventKind kind, float x, float y) {
        ASSERT_TRUE(pointer->Add({pointer->NextFrame(), {kind, {x, y}}}));
    }
    void Type(const std::string& text) {
        engine->GetWorld().GetServices().keyboard->QueueText(text);
        Frames(1);
    }
    [[nodiscard]] float RunnerX() const { return part->GetGameObject().GetTransform().Position().x; }

    // The process id keeps test processes running side by side out of each other's directory.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("marblemob-tuning-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedPointerBackend* pointer = nullptr;
    engine::Overlay2D overlay;
    PlayerMoveGUI* gui = nullptr;
    PlayerMovePart* part = nullptr;
};

TEST_F(TuningScene, FieldsStartWithTheCurrentValuesAndListsWithTheSixMethods) {
    EXPECT_EQ(gui->VSpeedInput->GetText(), "5");
    EXPECT_EQ(gui->MinInput->GetText(), "-4");
    // The six entries end with SmoothDamp, so PlayerMoveMethod::Max is not offered in the lists.
    ASSERT_EQ(gui->HDropdown->Options().size(), 6u);
    EXPECT_EQ(gui->VDropdown->Options().back(), "SmoothDamp");
}

TEST_F(TuningScene, TypingOneThenTwoSetsTheForwardSpeedToOneThenTwelve) {
    gui->OpenPanel();
    Frames(1);
    auto& field = *gui->VSpeedInput;
    // Typed text reaches the selected field, so the selection has to come before Type. The
    // starting "5" is cleared next, as the digits would otherwise not read as 1 and then 12.
    engine->GetWorld().GetServices().ui->SetSelected(&field.GetGameObject());
    field.SetText("");  // an empty field is not a number: the speed stays
    EXPECT_FLOAT_EQ(part->MoveSpeed, 5.0f);
    Type("1");
    EXPECT_FLOAT_EQ(part->MoveSpeed, 1.0f);
    Type("2");
    EXPECT_FLOAT_EQ(part->MoveSpeed, 12.0f);
}

TEST_F(TuningScene, ChoosingSmoothDampSwitchesTheForwardMotionAtOnce) {
    // The list index is used as the method's number: 5 is SmoothDamp and 2 is Lerp, so the entries
    // must keep the order of the enum.
    gui->VDropdown->SetValue(5);
    EXPECT_EQ(part->VerMoveMethod, PlayerMoveMethod::SmoothDamp);
    gui->HDropdown->SetValue(2);
    EXPECT_EQ(part->HorMoveMethod, PlayerMoveMethod::Lerp);
}

TEST_F(TuningScene, WithThePanelOpenDraggingMovesNothingAndClosingResumes) {
    Queue(engine::PointerEventKind::Down, 270, 300);  // the starting press
    Frames(1);
    ASSERT_TRUE(part->CanMove);
    gui->OpenPanel();
    EXPECT_TRUE(gui->PanelGo->ActiveSelf());
    EXPECT_FALSE(part->CanMove);
    Frames(1);
    // Taken after the panel has been open for a frame. The whole vector is compared later, so a
    // forward step would fail the test as well as a sideways one.
    const glm::vec3 before = part->GetGameObject().GetTransform().Position();
    Queue(engine::PointerEventKind::Move, 400, 300);
    Frames(3);
    EXPECT_EQ(part->GetGameObject().GetTransform().Position(), before);

    gui->CloseBtn->OnClick().Invoke();
    EXPECT_FALSE(gui->PanelGo->ActiveSelf());
    EXPECT_TRUE(part->CanMove);
    // The finger was last at 400, so this is a drag of 100 px to the right after closing.
    Queue(engine::PointerEventKind::Move, 500, 300);
    Frames(1);
    EXPECT_GT(RunnerX(), before.x);
}

TEST_F(TuningScene, TheOverlayShowsTheSettingsButtonTopRightOnlyWhileThePanelIsHidden) {
    // The button is recognised by its exact corners: 80 by 50 units, with its right edge 10 short
    // of the 540 wide screen.
    auto hasButton = [this] {
        for (const auto& quad : overlay.Quads()) {
            if (quad.min == glm::vec2(450, 45) && quad.max == glm::vec2(530, 95)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasButton());
    int red = 0;
    for (const auto& quad : overlay.Quads()) {
        red += quad.color.r == 1.0f && quad.color.g == 0.0f ? 1 : 0;
    }
    // "实时左右移动速度：" and "10", each drawn twice for the bold face.
    EXPECT_EQ(red, 2 * (9 + 2));
    gui->OpenPanel();
    // The overlay still holds the previous frame's rectangles until a new frame clears and redraws
    // it.
    Frames(1);
    EXPECT_FALSE(hasButton());
}

}  // namespace
