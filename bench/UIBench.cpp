// The interface's CPU cost for one frame of a store-like screen: a background, a title, two tabs,
// a scroll view with four rows of four skin cards (icon, price text, lock, frame), laid out, ray cast
// at the pointer and painted into the 2D layer at 540 x 960.
#include "engine/core/World.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;
using namespace engine::ui;

// All three normalised points passed to `Set` are the centre, so positions in this benchmark are
// offsets from the middle. Callers that need a bare rectangle pass false for `image`.
GameObject& Box(World& world, Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                bool image = true) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    if (image) {
        object.AddComponent<engine::ui::Image>();
    }
    return object;
}

// The rectangle stays 200 x 60 whatever the text or font size. Raycasts are turned off so that a
// label does not take the pointer from the button it sits on.
Text& Label(World& world, Transform& parent, const std::string& text, glm::vec2 position, int size) {
    GameObject& object = Box(world, parent, "Text", position, {200, 60}, false);
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

void BM_StoreScreenFrame(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    UISystem ui(world);
    // The services hold a plain pointer to a local. `ui` is destroyed before `world`, so the
    // pointer is cleared at the end of the function.
    world.GetServices().ui = &ui;
    ui.SetScreenSize(540, 960);
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    Transform& root = canvas.GetTransform();
    GameObject& panel = Box(world, root, "UIStorePanel", {0, 0}, {750, 1334});
    Label(world, panel.GetTransform(), "Skins", {0, 560}, 56).SetOutline(true);
    for (int tab = 0; tab < 2; ++tab) {
        GameObject& toggle = Box(world, panel.GetTransform(), "Toggle",
                                 {-150.0f + 300.0f * static_cast<float>(tab), 450}, {260, 90});
        toggle.AddComponent<Button>();
        Label(world, toggle.GetTransform(), tab == 0 ? "Balls" : "Special", {0, 0}, 36);
    }
    GameObject& view = Box(world, panel.GetTransform(), "ScrollView", {0, -100}, {700, 900});
    view.AddComponent<RectMask2D>();
    GameObject& content = Box(world, view.GetTransform(), "Content", {0, 0}, {700, 900}, false);
    view.AddComponent<ScrollRect>().SetContent(content.GetComponent<RectTransform>());
    for (int card = 0; card < 16; ++card) {
        // Column is `card % 4` and row is `card / 4`: card 6 is column 2, row 1, at (85, 110). The
        // grid runs from -255 to 255 and from 330 to -330, and 160 x 210 cells leave gaps of 10.
        const glm::vec2 at(-255.0f + 170.0f * static_cast<float>(card % 4),
                           330.0f - 220.0f * static_cast<float>(card / 4));
        GameObject& cell = Box(world, content.GetTransform(), "Cell", at, {160, 210});
        GameObject& icon = Box(world, cell.GetTransform(), "Icon", {0, 20}, {120, 120});
        icon.AddComponent<Button>();
        Box(world, cell.GetTransform(), "Lock", {45, 65}, {40, 40});
        Label(world, cell.GetTransform(), std::to_string(100 * (card + 1)), {0, -75}, 30).SetShadow(true);
    }
    Box(world, panel.GetTransform(), "ButtonClose", {300, 600}, {90, 90}).AddComponent<Button>();

    Overlay2D overlay;
    int quads = 0;
    // Building the screen stays outside the timed loop. Layout comes first because the raycast and
    // painting work on its rectangles, and clearing the overlay keeps quads from piling up across
    // iterations.
    for (auto _ : state) {
        ui.Layout();
        // The result is otherwise unused, so `DoNotOptimize` keeps the compiler from dropping it.
        // The point is the middle of the 540 x 960 screen.
        benchmark::DoNotOptimize(ui.RaycastTop({270, 480}));
        overlay.Clear();
        quads = ui.Paint(overlay);
    }
    // The count comes from the last iteration.
    state.counters["quads"] = quads;
    world.GetServices().ui = nullptr;
}
BENCHMARK(BM_StoreScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
