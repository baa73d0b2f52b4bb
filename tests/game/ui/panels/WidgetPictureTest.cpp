/*
 * Instantiates panel templates in a new world, draws each one offscreen and compares the captured
 * pixels with a stored PNG. A case makes its copy with Panel, switches parts of it through At and
 * ends with ExpectPicture, which runs a frame, lays out, paints, draws and captures. The window,
 * renderer and target are static in the base and shared by the cases, while the world, resources
 * and UI system are members and so are made anew for each case.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "game/GameTypes.h"
#include "game/ui/panels/AtlasBorders.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace game {
namespace {

// A quarter of the design screen: small references, every widget still many pixels wide.
constexpr int kWidth = 375;
constexpr int kHeight = 667;

/// Widgets of the real templates drawn by the renderer offscreen, compared with reference pictures.
class WidgetPicture : public testing_support::OffscreenGlTest<WidgetPicture, kWidth, kHeight> {
protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be tested here; further down the renderer is dereferenced and may be null.
        if (!HasContext()) {
            return;
        }
        engine::ui::RegisterUITypes();
        RegisterGameTypes();
        engine::RegisterSceneAssetKinds(resources);
        engine::RegisterRenderAssetKinds(resources);
        engine::ui::RegisterUIAssetKinds(resources);
        world.CreateScene("Widgets");
        auto& services = world.GetServices();
        services.resources = &resources;
        services.ui = &ui;
        services.overlay = &renderer->Overlay();
        ui.SetScreenSize(kWidth, kHeight);
        auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
        camera.SetBackgroundColor({0.35f, 0.55f, 0.85f, 1.0f});
        canvas = &world.CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
        AtlasBorders::Reset();
    }
    // Members are destroyed in reverse order, so `ui` goes before `world`. Clearing the pointer
    // keeps the world from holding a dead UI system while it is torn down.
    void TearDown() override { world.GetServices().ui = nullptr; }

    /// A copy of the template `name` filling the canvas, with its atlas borders.
    engine::GameObject& Panel(const std::string& name) {
        auto prefab = resources.Load<engine::Prefab>("UI/Prefabs/" + name);
        EXPECT_NE(prefab, nullptr) << name;
        engine::GameObject* copy = engine::Instantiate(*prefab, world, &canvas->GetTransform());
        // The borders go onto the copy, so this has to follow Instantiate.
        AtlasBorders::Apply(*copy);
        return *copy;
    }
    // `path` is relative to `root` and must name an existing descendant, since the result of Find
    // is used unchecked.
    engine::GameObject& At(engine::GameObject& root, const char* path) {
        return root.GetTransform().Find(path)->GetGameObject();
    }

    void ExpectPicture(const char* name) {
        loop.RunFrame(1.0f / 60.0f);
        ui.Layout();
        // The widgets go into the same overlay that SetUp gave to the services. Layout comes
        // before Paint so that the painted rectangles are current, and Capture comes after
        // DrawFrame because it reads the finished picture.
        ui.Paint(renderer->Overlay());
        renderer->DrawFrame(world);
        const engine::Image picture = renderer->Capture();
        testing_support::ExpectLikeReference(
            picture, std::filesystem::path(MARBLEMOB_TEST_ASSETS) / "render" / "ui" / name);
    }

    // Declared first because the loop, the resources and the UI system are all built from it; it
    // is therefore also destroyed last.
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Resources resources{std::string(MARBLEMOB_ASSETS) + "/Resources", world.Completions()};
    engine::ui::UISystem ui{world};
    // Borrowed from the world, which holds the canvas object; stays null when SetUp returns early.
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(WidgetPicture, TheBattleBarHalfFullWithTheTapHintAndTheRestartButton) {
    engine::GameObject& panel = Panel("UIMainPanel");
    At(panel, "Active/Energy").SetActive(true);
    At(panel, "Active/Tap").SetActive(true);
    At(panel, "Active/Energy/Fill").GetComponent<engine::ui::Image>()->SetFillAmount(0.5f);
    ExpectPicture("battle-bar.png");
}

TEST_F(WidgetPicture, TheSwitchesAndTheCoinCounterOfTheStartScreen) {
    engine::GameObject& panel = Panel("UIStartPanel");
    // Three "On" and two "Close" icons are shown, so one picture covers both kinds.
    At(panel, "Active/Item/SoundOnIcon").SetActive(true);
    At(panel, "Active/Item/ShockCloseIcon").SetActive(true);
    At(panel, "Active/Item/ColorBlindOnIcon").SetActive(true);
    At(panel, "Active/Item/MotionCloseIcon").SetActive(true);
    At(panel, "Active/Item/HoldOnIcon").SetActive(true);
    ExpectPicture("start-switches.png");
}

TEST_F(WidgetPicture, AStoreRowOfOwnedWornLockedAndEmptyCells) {
    engine::GameObject& row = Panel("ItemPrefab1");
    // Both anchors are the same middle point, so the row is placed around the centre of the canvas
    // rather than stretched over it.
    row.GetComponent<engine::ui::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Item1 is the owned and worn cell: "Has" with its "Select" mark. Item2 below gets "Has"
    // alone, Item3 keeps the template's own state and Item4 is hidden.
    At(row, "Item1/Has").SetActive(true);
    At(row, "Item1/Has/Select").SetActive(true);
    At(row, "Item1/Lock").SetActive(false);
    At(row, "Item1/UnHas").SetActive(false);
    At(row, "Item2/Has").SetActive(true);
    At(row, "Item2/Lock").SetActive(false);
    At(row, "Item2/UnHas").SetActive(false);
    At(row, "Item4").SetActive(false);
    for (const char* cell : {"Item1", "Item2", "Item3"}) {
        auto* icon = At(row, (std::string(cell) + "/Icon").c_str()).GetComponent<engine::ui::Image>();
        icon->SetSprite(resources.Load<engine::ui::Sprite>("UI/Atlas/球/Skin_Red"));
    }
    // Only the third cell's icon is made fainter; the other two show the same sprite at the
    // template's alpha.
    At(row, "Item3/Icon").GetComponent<engine::ui::Image>()->SetAlpha(0.7f);
    ExpectPicture("store-row.png");
}

}  // namespace
}  // namespace game
