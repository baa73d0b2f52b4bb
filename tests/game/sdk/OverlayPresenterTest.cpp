/*
 * Runs the local interstitial presenter in a small engine world with a scripted pointer and checks
 * when an ad opens, blocks input and closes. Show gives the presenter a callback that counts
 * closings. A test scripts a press for a frame number and then runs frames, in which the pointer
 * system passes the press to the input that the presenter and the interface share through the
 * world's services.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/sdk/InterstitialAd.h"
#include "game/sdk/local/OverlayInterstitialPresenter.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// Feeds the pointer its frame, as the engine's input system does.
class PointerSystem final : public engine::System {
public:
    explicit PointerSystem(engine::PointerInput& input) : _input(input) {}
    void BeginFrame(engine::World&) override { _input.BeginFrame(); }

private:
    // Not owned: the fixture declares its input before the pointer system, so the input is
    // destroyed after it.
    engine::PointerInput& _input;
};

class OverlayPresenterTest : public ::testing::Test {
protected:
    // Declared first because the loop and the interface below are built on it, and so it also
    // outlives them.
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Overlay2D overlay;
    // Not owned: the backend belongs to the pointer input once SetUp has moved it there.
    engine::ScriptedPointerBackend* script = nullptr;
    std::unique_ptr<engine::PointerInput> input;
    std::unique_ptr<PointerSystem> pointer;
    engine::ui::UISystem ui{world};
    OverlayInterstitialPresenter* presenter = nullptr;
    int closed = 0;

    void SetUp() override {
        auto backend = std::make_unique<engine::ScriptedPointerBackend>();
        // The pointer must be taken before the move, which leaves the unique_ptr null.
        script = backend.get();
        input = std::make_unique<engine::PointerInput>(std::move(backend));
        pointer = std::make_unique<PointerSystem>(*input);
        // Registered ahead of the interface, which reads the pointer state this system refreshes.
        loop.AddSystem(*pointer);
        loop.AddSystem(ui);  // the ad is an interface canvas over every other
        ui.SetScreenSize(540, 960);
        world.GetServices().ui = &ui;
        world.CreateScene("Main", 0);
        auto& services = world.GetServices();
        services.overlay = &overlay;
        services.input = input.get();
        services.screenWidth = 540;
        services.screenHeight = 960;
        presenter = &world.CreateObject("Overlay").AddComponent<OverlayInterstitialPresenter>();
        loop.RunFrame(0.02f);
    }
    void Frame() {
        // Quads are cleared first, so those found after a call were drawn in that frame.
        overlay.Clear();
        loop.RunFrame(0.1f);
    }
    bool Show() {
        return presenter->Present(InterstitialAd{"local", 3}, [this] { ++closed; });
    }
};

TEST_F(OverlayPresenterTest, DrawsOverTheWholeScreenUntilAPressClosesIt) {
    ASSERT_TRUE(Show());
    EXPECT_FALSE(Show()) << "one ad at a time";
    Frame();
    ASSERT_FALSE(overlay.Quads().empty());
    EXPECT_EQ(closed, 0);
    // Stamped with the number of the frame about to run, so the next Frame call delivers it.
    ASSERT_TRUE(script->Add({input->Frame(), {engine::PointerEventKind::Down, {10, 10}}}));
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(presenter->Showing());
    Frame();
    EXPECT_TRUE(overlay.Quads().empty());
    // Another frame after closing must not run the callback again, nor may the refused second ad
    // have run its own.
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayPresenterTest, ThePressThatClosesTheAdReachesNoButtonBelow) {
    auto& canvasObject = world.CreateObject("Screen");
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& buttonObject = world.CreateObject("Button", &canvasObject.GetTransform());
    buttonObject.AddComponent<engine::ui::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    buttonObject.AddComponent<engine::ui::Image>();
    int clicks = 0;
    buttonObject.AddComponent<engine::ui::Button>().OnClick().AddListener([&clicks] { ++clicks; });
    Frame();
    // Down goes to the coming frame and Up to the one after it, hence two frames. The point is the
    // middle of the 540 by 960 screen, over both the ad and the button.
    const auto click = [&] {
        ASSERT_TRUE(script->Add({input->Frame(), {engine::PointerEventKind::Down, {270, 480}}}));
        ASSERT_TRUE(script->Add({input->Frame() + 1, {engine::PointerEventKind::Up, {270, 480}}}));
        Frame();
        Frame();
    };

    ASSERT_TRUE(Show());
    Frame();
    EXPECT_TRUE(presenter->Blocking());
    EXPECT_TRUE(ui.IsPointOverUI({270, 480}));
    click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 0) << "the closing click is the ad's";
    EXPECT_FALSE(presenter->Blocking());
    // The same click now reaches the button, so the zero above was the ad's doing and not a missed
    // target.
    click();
    EXPECT_EQ(clicks, 1) << "once the ad is gone, the button is pressed again";
}

TEST_F(OverlayPresenterTest, ClosesByItselfAfterSomeSecondsOfRealTimeEvenWhenPaused) {
    // Game time stands still at scale 0, so only real time can close the ad.
    world.GetTime().SetTimeScale(0.0f);
    ASSERT_TRUE(Show());
    // The cast cuts the quotient, so two spare frames cover the lost fraction and the rounding of
    // 0.1f.
    const int frames = static_cast<int>(OverlayInterstitialPresenter::kShowSeconds / 0.1f) + 2;
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayPresenterTest, CannotShowWithoutA2DLayer) {
    // Without an overlay Present must refuse, and a refused ad never runs its closing callback.
    world.GetServices().overlay = nullptr;
    EXPECT_FALSE(Show());
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace game
