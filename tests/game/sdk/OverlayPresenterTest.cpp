#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/render/Overlay2D.h"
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
    engine::PointerInput& _input;
};

class OverlayPresenterTest : public ::testing::Test {
protected:
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Overlay2D overlay;
    engine::ScriptedPointerBackend* script = nullptr;
    std::unique_ptr<engine::PointerInput> input;
    std::unique_ptr<PointerSystem> pointer;
    OverlayInterstitialPresenter* presenter = nullptr;
    int closed = 0;

    void SetUp() override {
        auto backend = std::make_unique<engine::ScriptedPointerBackend>();
        script = backend.get();
        input = std::make_unique<engine::PointerInput>(std::move(backend));
        pointer = std::make_unique<PointerSystem>(*input);
        loop.AddSystem(*pointer);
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
        overlay.Clear();
        loop.RunFrame(0.1f);
    }
    bool Show() { return presenter->Present(InterstitialAd{"local", 3}, [this] { ++closed; }); }
};

TEST_F(OverlayPresenterTest, DrawsOverTheWholeScreenUntilAPressClosesIt) {
    ASSERT_TRUE(Show());
    EXPECT_FALSE(Show()) << "one ad at a time";
    Frame();
    ASSERT_FALSE(overlay.Quads().empty());
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(script->Add({input->Frame(), {engine::PointerEventKind::Down, {10, 10}}}));
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(presenter->Showing());
    Frame();
    EXPECT_TRUE(overlay.Quads().empty());
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayPresenterTest, ClosesByItselfAfterSomeSecondsOfRealTimeEvenWhenPaused) {
    world.GetTime().SetTimeScale(0.0f);
    ASSERT_TRUE(Show());
    const int frames = static_cast<int>(OverlayInterstitialPresenter::kShowSeconds / 0.1f) + 2;
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayPresenterTest, CannotShowWithoutA2DLayer) {
    world.GetServices().overlay = nullptr;
    EXPECT_FALSE(Show());
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace game
