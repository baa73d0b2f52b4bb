/*
 * Checks how the canvas scales to the window and how RectTransform turns anchors, pivot, position
 * and size into a box on the screen. Inputs are design units, while WorldRect gives pixels with y
 * up. The tests call UISystem's Layout directly instead of running frames, and they call it again
 * after changing the screen or a parent's size, before they read any box.
 */
#include "UITestWorld.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using testing::UITestWorld;

TEST(CanvasScaling, TheWholeDesignScreenFitsPortraitAndLandscapeWindows) {
    // The scale is the smaller of width / 750 and height / 1334, and canvasSize is the window
    // divided by it. For 1080 x 2340 the ratios are 1.44 and about 1.75, so 1.44 wins and the
    // canvas is 750 by 2340 / 1.44 = 1625 units.
    struct Case {
        int width, height;
        float scale;
        glm::vec2 canvasSize;
    };
    // Expand matching: the smaller ratio wins, the canvas grows in the other direction.
    const Case cases[] = {
        {750, 1334, 1.0f, {750, 1334}},
        {375, 667, 0.5f, {750, 1334}},
        {540, 960, 960.0f / 1334.0f, {540.0f * 1334.0f / 960.0f, 1334}},
        {1280, 720, 720.0f / 1334.0f, {1280.0f * 1334.0f / 720.0f, 1334}},
        {1080, 2340, 1.44f, {750, 1625}},
    };
    for (const Case& c : cases) {
        UITestWorld ui;
        ui.ui.SetScreenSize(c.width, c.height);
        ui.ui.Layout();
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(ui.canvas->Rect().Size().x, c.canvasSize.x, 0.1f) << c.width << "x" << c.height;
        EXPECT_NEAR(ui.canvas->Rect().Size().y, c.canvasSize.y, 0.1f) << c.width << "x" << c.height;
        // The canvas covers the screen exactly.
        const UIRect screen = ui.canvas->Rect().WorldRect();
        EXPECT_NEAR(screen.min.x, 0.0f, 1e-3f);
        EXPECT_NEAR(screen.max.y, static_cast<float>(c.height), 1e-2f);
    }
}

TEST(RectTransformLayout, AnchorsPivotPositionAndSizeGiveTheScreenBox) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UIRect screen;  // expected, pixels on the 375 x 667 screen (0.5 per unit)
    };
    // The position shifts the pivot from the anchors, and sizeDelta adds to the span between them.
    // Stretched: 750 - 40 = 710 units, or 355 pixels, from 10 to 365. Top-left: the top edge is 20
    // units down at 667 - 10 = 657, and the bottom 50 units lower at 632.
    const Case cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {{162.5f, 321.0f}, {212.5f, 346.0f}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {{5, 632.0f}, {55, 657.0f}}},
        {"bottom-right, pivot at its corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {0, 0},
         {100, 50},
         {{325, 0}, {375, 25}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{10, 10}, {365, 657}}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {{0, 617}, {375, 667}}},
    };
    for (const Case& c : cases) {
        UITestWorld ui;
        // Built by hand because UITestWorld::Add fixes the pivot at the centre, and these cases
        // vary it.
        auto& rect = ui.world.CreateObject(c.what, &ui.canvas->GetTransform()).AddComponent<RectTransform>();
        rect.Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ui.ui.Layout();
        const UIRect box = rect.WorldRect();
        EXPECT_NEAR(box.min.x, c.screen.min.x, 0.01f) << c.what;
        EXPECT_NEAR(box.min.y, c.screen.min.y, 0.01f) << c.what;
        EXPECT_NEAR(box.max.x, c.screen.max.x, 0.01f) << c.what;
        EXPECT_NEAR(box.max.y, c.screen.max.y, 0.01f) << c.what;
    }
}

TEST(RectTransformLayout, ChildrenFollowAParentsResizeAndConversionsRoundTrip) {
    UITestWorld ui;
    GameObject& panel = ui.Add("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject& corner = ui.Add("Corner", {1, 1}, {1, 1}, {-10, -10}, {20, 20}, &panel.GetTransform());
    ui.ui.Layout();
    auto& cornerRect = *corner.GetComponent<RectTransform>();
    // Its centre sits 10 units in from the corner, its half-width 10 units out again.
    EXPECT_NEAR(cornerRect.WorldRect().max.x, 187.5f + 100.0f, 0.01f);
    // Just the panel is changed. Its right edge moves from 200 to 300 units off the centre, 100 to
    // 150 pixels, and the corner has to follow.
    panel.GetComponent<RectTransform>()->SetSizeDelta({600, 400});
    ui.ui.Layout();
    EXPECT_NEAR(cornerRect.WorldRect().max.x, 187.5f + 150.0f, 0.01f) << "pinned to the right edge";

    const glm::vec2 screen = cornerRect.LocalPointToScreenPoint({3, -4});
    const auto back = cornerRect.ScreenPointToLocalPoint(screen);
    // Stops the test when there is no point, as the next lines dereference it.
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, 3.0f, 1e-3f);
    EXPECT_NEAR(back->y, -4.0f, 1e-3f);
    EXPECT_TRUE(cornerRect.ContainsScreenPoint(cornerRect.WorldRect().Center()));
}

TEST(RectTransformLayout, AMoveOfTheTransformIsTakenIntoTheAnchoredPosition) {
    UITestWorld ui;
    GameObject& box = ui.Add("Box", {0, 1}, {0, 1}, {50, -50}, {20, 20});
    ui.ui.Layout();
    auto& rect = *box.GetComponent<RectTransform>();
    glm::vec3 local = box.GetTransform().LocalPosition();
    box.GetTransform().SetLocalPosition(local + glm::vec3(5, -7, 0));  // as a tween would
    // Read before another Layout: the getter already has to include the move, 50 + 5 and -50 - 7.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(55, -57));
    // The parent grows; the box keeps its offset from the top-left corner.
    ui.canvas->SetReferenceResolution({750, 1000});
    ui.ui.Layout();
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(55, -57));
    const UIRect world = rect.WorldRect();
    // The box's centre is 57 units below the top and half its height is 10, so its top edge is 47
    // units down.
    EXPECT_NEAR(world.max.y,
                static_cast<float>(UITestWorld::kScreenHeight) - 47.0f * ui.canvas->ScaleFactor(), 0.01f);
}

}  // namespace
}  // namespace engine::ui
