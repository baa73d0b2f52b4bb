/*
 * Feeds scripted pointer events into a small interface and checks which object answers them and in
 * what order. Boxes are placed in design units, and UITestWorld::Screen turns a point relative to
 * the centre into pixels at 0.5 pixels per unit. Each test runs a frame after building its boxes,
 * so that they are laid out before the pointer is used. Results are read from Journal's log, a
 * click counter or a direct raycast.
 */
#include "UITestWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui {
namespace {

using testing::UITestWorld;

/// Notes every event it gets as "<object>.<event>".
class Journal final : public EventTrigger {
public:
    // Borrowed from the test and used unchecked by Note, so it must be set before a frame brings
    // pointer input.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { log->push_back(GetGameObject().Name() + "." + what); }
};

TEST(EventSystem, ClickDragAndHoverEventsGoToTheTopmostTargetInOrder) {
    UITestWorld ui;
    std::vector<std::string> log;
    // Both boxes share the centre: Back reaches 100 pixels from it and Front 25. Front is added
    // later and lies on top.
    GameObject& back = ui.AddBox("Back", {0, 0}, {400, 400});
    GameObject& front = ui.AddBox("Front", {0, 0}, {100, 100});
    back.AddComponent<Journal>().log = &log;
    front.AddComponent<Journal>().log = &log;
    ui.Frame();

    ui.Click(UITestWorld::Screen({0, 0}));
    // Back is Front's sibling, not an ancestor: it is not entered while Front covers it.
    EXPECT_EQ(log, (std::vector<std::string>{"Front.enter", "Front.down", "Front.up", "Front.click"}));

    // The pointer still rests on Front after the click, so no second enter is expected below.
    log.clear();
    ui.Queue(PointerEventKind::Down, UITestWorld::Screen({0, 0}));
    ui.Frame();
    ui.Queue(PointerEventKind::Move, UITestWorld::Screen({0, 150}));  // 75 pixels: a drag, off the front box
    ui.Frame();
    ui.Queue(PointerEventKind::Up, UITestWorld::Screen({0, 150}));
    ui.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Front.down", "Front.exit", "Back.enter", "Front.begin",
                                             "Front.drag", "Front.up", "Front.end"}))
        << "the release off the pressed object is no click; the drag stays with it";
}

TEST(EventSystem, ReleaseElsewhereIsNoClickAndChildrenBubbleToTheirButton) {
    UITestWorld ui;
    GameObject& button = ui.AddBox("Button", {0, 0}, {200, 100});
    int clicks = 0;
    button.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    // The label has an image and so takes the hit itself; the click has to climb to the parent to
    // be counted.
    GameObject& label = ui.AddBox("Label", {0, 0}, {100, 50}, &button.GetTransform());
    (void)label;
    ui.Frame();

    ui.Click(UITestWorld::Screen({10, 0}));  // on the label, a child without handlers
    EXPECT_EQ(clicks, 1);

    ui.Queue(PointerEventKind::Down, UITestWorld::Screen({0, 0}));
    ui.Frame();
    // Pixel (337.5, 483.5) is still on the screen, but the button ends 50 pixels right of the
    // centre and 25 above it.
    ui.Queue(PointerEventKind::Up, UITestWorld::Screen({300, 300}));
    ui.Frame();
    EXPECT_EQ(clicks, 1) << "released outside";

    button.GetComponent<Button>()->SetInteractable(false);
    ui.Click(UITestWorld::Screen({0, 0}));
    EXPECT_EQ(clicks, 1) << "not interactable";
}

TEST(EventSystem, CanvasGroupsAndMasksDecideWhatThePointerHits) {
    UITestWorld ui;
    GameObject& under = ui.AddBox("Under", {0, 0}, {300, 300});
    GameObject& overlay = ui.AddBox("Overlay", {0, 0}, {300, 300});
    auto& group = overlay.AddComponent<CanvasGroup>();
    ui.Frame();
    const glm::vec2 centre = UITestWorld::Screen({0, 0});
    EXPECT_EQ(ui.ui.RaycastTop(centre), &overlay);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(ui.ui.RaycastTop(centre), &under) << "a group that blocks nothing lets the pointer through";
    EXPECT_FALSE(ui.ui.IsPointOverUI(UITestWorld::Screen({0, 500}))) << "over the 3D scene";

    // Add gives no image, so the viewport just clips. It spans 450 to 550 units above the centre
    // and Tall 350 to 650, so the point at 620 is inside Tall but outside the mask.
    GameObject& viewport = ui.Add("Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {100, 100});
    viewport.AddComponent<RectMask2D>();
    GameObject& tall = ui.AddBox("Tall", {0, 0}, {100, 300}, &viewport.GetTransform());
    ui.Frame();
    EXPECT_EQ(ui.ui.RaycastTop(UITestWorld::Screen({0, 500})), &tall);
    EXPECT_EQ(ui.ui.RaycastTop(UITestWorld::Screen({0, 620})), nullptr)
        << "outside the mask nothing of it is hit";
}

TEST(EventSystem, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    UITestWorld ui;
    GameObject& view = ui.AddBox("View", {0, 0}, {300, 300});
    view.AddComponent<RectMask2D>();
    GameObject& content = ui.Add("Content", {0, 1}, {1, 1}, {0, 0}, {0, 1000}, &view.GetTransform());
    // With the pivot on the top edge the content hangs from the view's top, and its anchored y
    // counts the units scrolled from 0.
    content.GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    scroll.SetInertia(false);
    GameObject& cell = ui.AddBox("Cell", {0, 0}, {200, 100}, &content.GetTransform());
    // Replaces AddBox's centred anchors. The cell's top lies 100 units below the content's top,
    // which is 150 above the centre, so the cell spans 50 to -50 and the press at the centre lands
    // on it.
    cell.GetComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});
    int clicks = 0;
    cell.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    ui.Frame();

    const glm::vec2 start = UITestWorld::Screen({0, 0});
    ui.Queue(PointerEventKind::Down, start);
    ui.Frame();
    for (int step = 1; step <= 4; ++step) {
        ui.Queue(PointerEventKind::Move, start + glm::vec2(0, 10.0f * static_cast<float>(step)));
        ui.Frame();
    }
    ui.Queue(PointerEventKind::Up, start + glm::vec2(0, 40));
    ui.Frame();
    // The release, 80 units up, is still over the cell, which has scrolled to 10 to 110, so it is
    // the drag that rules out the click.
    EXPECT_EQ(clicks, 0);
    // The drag starts where it crossed the 10-pixel threshold: 30 pixels of drag, 60 design units.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->AnchoredPosition().y, 60.0f, 0.01f);

    ui.Click(ui.ui.Pointer().position);
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

}  // namespace
}  // namespace engine::ui
