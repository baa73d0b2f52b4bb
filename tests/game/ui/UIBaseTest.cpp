/*
 * Drives opened panels and a text component with simulated pointer events and counted frames, then
 * reads the outcome from scales, component state and the captured log. The input tests share one
 * rhythm: queue an event, run frames so it is delivered and the animation advances by 1/60 s a
 * frame, then check. Tests of PanelBindings start with UIStartPanel already loaded; the later ones
 * build their own world because they need another panel, another screen size or a bare text. The
 * reduced-motion flag and the font table are static and outlive a test, so the tests that write
 * them put them back.
 */
#include "UIFrameworkWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFont.h"
#include "game/data/GameDataAdapter.h"
#include "game/ui/HelperFunc.h"
#include "game/ui/UIButtonEffect.h"
#include "game/ui/UIText.h"

#include "game/ui/atlas/AtlasManager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::UIFrameworkWorld;

class PanelBindings : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening only starts the load; the frame after it delivers the panel, and before that
        // GetPanelTrans would give null. A failed ASSERT here also keeps the test body from
        // running, so the bodies use panel and button without checking them.
        ui.manager->OpenPanel("UIStartPanel");
        ui.Frame();
        panel = ui.manager->GetPanelTrans("UIStartPanel");
        ASSERT_NE(panel, nullptr);
        button = HelperFunc::FindGo(panel->GetTransform().Find("Active"), "Button");
        ASSERT_NE(button, nullptr);
    }
    UIFrameworkWorld ui;
    UIBase* panel = nullptr;
    engine::GameObject* button = nullptr;
    const glm::vec2 onButton = engine::ui::testing::UITestWorld::Screen({0, 0});
};

TEST_F(PanelBindings, APressShrinksTheButtonAndTheClickRunsAfterTheRelease) {
    std::vector<std::string> calls;
    // Both bindings go to the same button with different prefixes, so the journal of calls shows
    // which one survived. They capture a local by reference, and that local dies before the
    // fixture's world, so no click may still be pending when the body ends.
    panel->AddClickEvent(
        button, [&](engine::GameObject& go) { calls.push_back("first:" + go.Name()); }, true);
    panel->AddClickEvent(
        button, [&](engine::GameObject& go) { calls.push_back("second:" + go.Name()); }, true);
    ui.Queue(engine::PointerEventKind::Down, onButton);
    // This frame delivers the press and the next two complete the shrink: 3 / 60 = 0.05 s, when
    // the scale has gone from 1 to 0.9.
    ui.Frame();
    ui.Frame(2);  // 0.05 s is three frames of 1/60 s
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.9f, 1e-4f);
    EXPECT_TRUE(calls.empty()) << "no click before the release";
    ui.Queue(engine::PointerEventKind::Up, onButton);
    // Four frames are about 0.067 s, a little more than the press took, which leaves room for both
    // the return to full size and the click that follows the release.
    ui.Frame(4);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"second:Button"}) << "the second binding replaced the first";
}

TEST_F(PanelBindings, PointDownBindingsFireOnThePressAndDragBindingsGetTheData) {
    int downs = 0;
    glm::vec2 dragged{0.0f};
    panel->AddPointDownEvent(button, [&](engine::GameObject&) { ++downs; });
    panel->AddDragEvent(
        button, [&](engine::GameObject&, engine::ui::PointerEventData& data) { dragged = data.position; });
    ui.Queue(engine::PointerEventKind::Down, onButton);
    ui.Frame();
    EXPECT_EQ(downs, 1);
    // The pointer is still down, so this move counts as a drag. The exact comparison below works
    // because the binding must receive the queued screen position itself, not a delta or a
    // position converted to canvas units.
    ui.Queue(engine::PointerEventKind::Move, onButton + glm::vec2(30, 0));
    ui.Frame();
    EXPECT_EQ(dragged, onButton + glm::vec2(30, 0));
}

TEST_F(PanelBindings, TheHighlightLoopIsAddedOnceAndRunsItsRound) {
    panel->AddBtnFlowlightEffect(button, true);
    auto* effect = button->GetComponent<UIButtonEffect>();
    ASSERT_NE(effect, nullptr);
    // The opposite flag is passed on purpose: a second effect would raise the component count to
    // 2, and an overwritten one would turn IsNeedMask false.
    panel->AddBtnFlowlightEffect(button, false);
    EXPECT_EQ(button->GetComponents<UIButtonEffect>().size(), 1u);
    EXPECT_TRUE(effect->IsNeedMask) << "the second call changed nothing";
    EXPECT_NE(button->GetTransform().Find("Mask"), nullptr);
    ui.Frame(36);  // 0.6 s: half the sweep's time, three quarters of its way with the default ease
    // The expected value is 1.08 * 0.75 = 0.81, and the tolerance accepts 0.78 to 0.84, so an
    // offset of a frame in the start of the loop does not fail the test.
    EXPECT_NEAR(effect->XOffset(), 1.08f * 0.75f, 0.03f);
    ui.Frame(36);  // 1.2 s: the squeeze has begun
    // Only the direction is checked, since the squeeze has just started and its exact scale
    // depends on the frame it began in.
    EXPECT_LT(button->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(PanelBindings, ReducedMotionMakesThePressSmallAndTheHighlightStill) {
    // A local guard resets the static flag even when an ASSERT leaves the body early; otherwise
    // later tests would run with reduced motion. It writes 0 rather than the earlier value, so it
    // relies on 0 being the normal state.
    struct ReducedMotionOn {
        ReducedMotionOn() { GameDataAdapter::ReducedMotion = 1; }
        ~ReducedMotionOn() { GameDataAdapter::ReducedMotion = 0; }
    } reduced;
    panel->AddClickEvent(
        button, [](engine::GameObject&) {}, true);
    ui.Queue(engine::PointerEventKind::Down, onButton);
    ui.Frame(3);
    // The press still answers, but shrinks the button by 3 percent instead of the 10 percent of a
    // normal press.
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.97f, 1e-4f);
    ui.Queue(engine::PointerEventKind::Up, onButton);
    ui.Frame(4);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    panel->AddBtnFlowlightEffect(button, true);
    auto* effect = button->GetComponent<UIButtonEffect>();
    ASSERT_NE(effect, nullptr);
    // Sampling every 0.4 s matters: a loop that moved and came back to rest would pass a single
    // check at the end. The comparisons are exact because nothing may be animated at all.
    for (int i = 0; i < 6; ++i) {
        ui.Frame(24);  // 2.4 s in all: more than a whole round of the loop
        EXPECT_EQ(effect->XOffset(), 0.0f);
        EXPECT_EQ(button->GetTransform().LocalScale().x, 1.0f);
    }
}

TEST(ChildLookups, PathsStepThroughDirectChildrenAndMissesAreLogged) {
    UIFrameworkWorld ui;
    ui.manager->OpenPanel("UIFailPanel");
    ui.Frame();
    engine::GameObject& panel = ui.manager->GetPanelTrans("UIFailPanel")->GetGameObject();
    // Capturing starts after the panel is open, so the count of 0 below speaks for the successful
    // lookup alone.
    engine::LogCapture capture;
    EXPECT_NE(HelperFunc::FindGo(&panel, "Active"), nullptr);
    EXPECT_EQ(capture.Entries().size(), 0u);
    EXPECT_NE(HelperFunc::FindText(&panel, "Active/Continue/Text"), nullptr);
    // The text sits under Active/Continue, so a search in depth would have found it. A miss in
    // FindGo is a warning, while the typed lookups below log errors.
    EXPECT_EQ(HelperFunc::FindGo(&panel, "Active/Text"), nullptr) << "no search in depth";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "cann't find go, name=Active/Text "));
    EXPECT_EQ(HelperFunc::FindText(&panel, "Active/Other/Deep/Text"), nullptr) << "found, but no UIText";
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "cann't find UIText, textName=Active/Other/Deep/Text "));
    EXPECT_EQ(HelperFunc::FindImage(&panel, "Nothing"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cann't find Image, imgName=Nothing "));
    EXPECT_EQ(HelperFunc::FindComponent<engine::ui::RectTransform>(&panel, "Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Missing node is null"));

    engine::GameObject& loose = ui.world.CreateObject("Loose");
    // Position, rotation and scale all start away from their defaults, so a reset that did nothing
    // would show in the checks: position (5, 6, 7) must become 0 and scale 2 must become 1.
    loose.GetTransform().SetLocalPose({5, 6, 7}, glm::quat(glm::vec3(0.3f, 0, 0)), glm::vec3(2.0f));
    HelperFunc::InitLocalTrans(&loose, &panel.GetTransform());
    EXPECT_EQ(loose.GetTransform().Parent(), &panel.GetTransform());
    EXPECT_EQ(loose.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(loose.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST(PanelAdaptation, TallScreensMoveThePanelDownAndShowItsMask) {
    struct Case {
        int width, height;
        bool tall;
    };
    // The heights give ratios of about 1.78 and 2.17 to the width. A new world for each case keeps
    // the first panel's shift out of the second measurement.
    for (const Case c : {Case{1080, 1920, false}, Case{1080, 2340, true}}) {
        UIFrameworkWorld ui;
        ui.ui.SetScreenSize(c.width, c.height);
        ui.manager->OpenPanel("UIFailPanel");
        ui.Frame();
        UIBase* panel = ui.manager->GetPanelTrans("UIFailPanel");
        engine::Transform& target = *panel->GetTransform().Find("Active");
        ui.Add("Mask", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &target);
        const float before = target.LocalPosition().y;
        // Adaptation works on the node it is given and that node's "Mask" child, so the child has
        // to be added first. On the tall screen y drops by 40 from the value read before; on the
        // other it must not move.
        panel->OnAdaptation(&target);
        EXPECT_EQ(target.Find("Mask")->GetGameObject().ActiveSelf(), c.tall) << c.height;
        EXPECT_FLOAT_EQ(target.LocalPosition().y, before - (c.tall ? 40.0f : 0.0f)) << c.height;
    }
}

TEST(UITextNumbers, NumbersSwitchFontByNameAndEscapedBreaksBecomeLines) {
    UIFrameworkWorld ui;
    AtlasManager::Reset();
    // Two fonts of the catalogue under the names the counters ask for; distinct objects, so the
    // one chosen shows.
    const auto avenir = engine::ui::UIFont::LoadFile(engine::ui::UIFont::FindSystemFont("dejavu/DejaVuSans-Bold.ttf"));
    const auto number = engine::ui::UIFont::LoadFile(engine::ui::UIFont::FindSystemFont("dejavu/DejaVuSans.ttf"));
    ASSERT_NE(avenir, nullptr);
    ASSERT_NE(number, nullptr);
    AtlasManager::allFonts.emplace("Avenir", UIFonts("Avenir", avenir));
    AtlasManager::allFonts.emplace("number_02", UIFonts("number_02", number));
    auto& text = ui.Add("Counter", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}).AddComponent<UIText>();
    // The flag picks the font by name: false takes "number_02" and true takes "Avenir". The
    // returned pointer is compared, not just the text, because "12" would look right in either
    // font.
    text.SetNumText(12, false);
    EXPECT_EQ(text.GetFont(), number);
    EXPECT_EQ(text.GetText(), "12");
    text.SetNumText(7, true);
    EXPECT_EQ(text.GetFont(), avenir);
    EXPECT_EQ(text.GetText(), "7");
    // The C++ literal holds a backslash and the letter n as two characters, and the text must come
    // back with one real line break in their place.
    text.SetNumText(std::string_view("Level\\n12"));
    EXPECT_EQ(text.GetText(), "Level\n12");
    text.SetText("id_1", "x");
    EXPECT_EQ(text.curStrId, "id_1");
    EXPECT_EQ(text.GetText(), "Level\n12") << "text ids leave the shown text alone";
    // Emptying the table serves the check below, which needs "Avenir" to be missing, and also
    // leaves no fonts behind for later tests.
    AtlasManager::Reset();
    {
        engine::LogCapture capture;
        text.SetNumText(3, true);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "can not get font = Avenir"))
            << "neither the catalogue nor the resources have it";
    }
}

}  // namespace
}  // namespace game
