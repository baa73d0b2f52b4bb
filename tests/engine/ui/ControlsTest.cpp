/*
 * Builds small user interfaces in a test world and works them as a player would, with clicks and
 * queued keys, running frames in between so that input and layout take effect. Listeners record
 * what each control reports, and the tests compare those records as well as the final state, so a
 * missing, repeated or misordered notification fails. The last group loads a row prefab from the
 * test assets and follows how a list view creates and reuses its rows while scrolling.
 */
#include "UITestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui {
namespace {

using testing::UITestWorld;

TEST(ToggleGroupTabs, ClickingATabTurnsTheOtherOffAndTheOnTabStaysOn) {
    UITestWorld ui;
    auto& group = ui.Add("Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}).AddComponent<ToggleGroup>();
    GameObject& first = ui.AddBox("Tab1", {-100, 0}, {150, 80});
    GameObject& second = ui.AddBox("Tab2", {100, 0}, {150, 80});
    GameObject& mark = ui.AddBox("Mark", {0, 0}, {10, 10}, &second.GetTransform());
    auto& tab1 = first.AddComponent<Toggle>();
    auto& tab2 = second.AddComponent<Toggle>();
    tab2.SetGraphic(mark.GetComponent<Image>());
    tab1.SetGroup(&group);
    tab2.SetGroup(&group);
    std::vector<std::string> changes;
    tab1.OnValueChanged().AddListener(
        [&](bool on) { changes.push_back(std::string("1:") + (on ? "on" : "off")); });
    tab2.OnValueChanged().AddListener(
        [&](bool on) { changes.push_back(std::string("2:") + (on ? "on" : "off")); });
    // Setting the state from code notifies too, which is the "1:on" at the head of the expected
    // changes.
    tab1.SetIsOn(true);
    ui.Frame();
    EXPECT_FALSE(mark.GetComponent<Image>()->Enabled());

    ui.Click(UITestWorld::Screen({100, 0}));
    EXPECT_TRUE(tab2.IsOn());
    EXPECT_FALSE(tab1.IsOn());
    EXPECT_TRUE(mark.GetComponent<Image>()->Enabled()) << "the check mark shows while on";
    ui.Click(UITestWorld::Screen({100, 0}));
    EXPECT_TRUE(tab2.IsOn()) << "a group without switch-off keeps one on";
    // The order matters: the group turns the old tab off, with its notification, before the
    // clicked tab reports that it is on. The second click on the same tab adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"1:on", "1:off", "2:on"}));
}

TEST(InputFieldTyping, TextComesFromTheKeyboardWhileSelectedAndNumbersAreFiltered) {
    UITestWorld ui;
    GameObject& field = ui.AddBox("Field", {0, 0}, {300, 60});
    GameObject& label = ui.Add("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &field.GetTransform());
    auto& text = label.AddComponent<Text>();
    auto& input = field.AddComponent<InputField>();
    input.SetTextComponent(&text);
    input.SetContentType(ContentType::DecimalNumber);
    std::vector<std::string> values;
    std::vector<std::string> ends;
    input.OnValueChanged().AddListener([&](const std::string& value) { values.push_back(value); });
    input.OnEndEdit().AddListener([&](const std::string& value) { ends.push_back(value); });
    ui.Frame();

    // Text typed while nothing is selected must be dropped and not kept for later. Otherwise the
    // first value after the click would hold an extra "1".
    ui.keyboard.QueueText("1");
    ui.Frame();
    EXPECT_TRUE(values.empty()) << "not selected yet";
    ui.Click(UITestWorld::Screen({0, 0}));
    EXPECT_TRUE(input.IsFocused());
    // Six keys give four changes: "a" is no part of a number and the second "." would give it two
    // decimal points, so neither changes the text or notifies.
    for (const char* key : {"1", "2", "a", ".", "5", "."}) {
        ui.keyboard.QueueText(key);
        ui.Frame();
    }
    EXPECT_EQ(values, (std::vector<std::string>{"1", "12", "12.", "12.5"}));
    // Both keys arrive in the same frame and are handled in the order queued: Backspace makes
    // "12.5" into "12.", then Return ends the editing and reports that text.
    ui.keyboard.QueueKey(EditKey::Backspace);
    ui.keyboard.QueueKey(EditKey::Return);
    ui.Frame();
    EXPECT_EQ(input.GetText(), "12.");
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"12."}));
    EXPECT_EQ(text.GetText(), "12.") << "no caret once editing ended";
}

TEST(DropdownChoice, AClickOpensTheListAndAnOptionBecomesTheValue) {
    UITestWorld ui;
    GameObject& box = ui.AddBox("Dropdown", {0, 200}, {300, 60});
    GameObject& caption = ui.Add("Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &box.GetTransform());
    auto& dropdown = box.AddComponent<Dropdown>();
    dropdown.SetCaptionText(&caption.AddComponent<Text>());
    dropdown.AddOptions({"SetPos", "Translate", "Lerp", "Slerp", "MoveTowards", "SmoothDamp"});
    // The starting choice is set without a notification, so `chosen` records only what the clicks
    // do.
    dropdown.SetValueWithoutNotify(0);
    std::vector<int> chosen;
    dropdown.OnValueChanged().AddListener([&](int value) { chosen.push_back(value); });
    ui.Frame();

    ui.Click(UITestWorld::Screen({0, 200}));
    ASSERT_TRUE(dropdown.IsExpanded());
    const auto rows = dropdown.ShownRows();
    ASSERT_EQ(rows.size(), 6u);
    // The next click aims at the centre of a row's rectangle, which is right only after a frame
    // has laid out the newly opened list.
    ui.Frame();  // the list is laid out
    ui.Click(rows[5]->GetComponent<RectTransform>()->WorldRect().Center());
    EXPECT_EQ(chosen, std::vector<int>{5});
    EXPECT_EQ(caption.GetComponent<Text>()->GetText(), "SmoothDamp");
    EXPECT_FALSE(dropdown.IsExpanded());

    ui.Click(UITestWorld::Screen({0, 200}));
    ui.Frame();
    // A click outside the list closes it and leaves the value alone, so `chosen` still holds the
    // single 5 from before.
    ui.Click(UITestWorld::Screen({0, -600}));  // on the blocker
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{5});
}

class RecyclingListView : public ::testing::Test {
protected:
    // Types and asset kinds are registered before the prefab is loaded, since loading depends on
    // them. Inertia is off so that the content stays where a test puts it. The fatal check at the
    // end keeps the test bodies from running without the row prefab.
    void SetUp() override {
        RegisterUITypes();
        RegisterSceneAssetKinds(resources);
        RegisterUIAssetKinds(resources);
        ui.world.GetServices().resources = &resources;
        GameObject& view = ui.AddBox("ScrollView", {0, 0}, {600, 450});
        GameObject& content = ui.Add("Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, &view.GetTransform());
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetContent(content.GetComponent<RectTransform>());
        scroll->SetInertia(false);
        list = &view.AddComponent<ListView>();
        list->SetItemTemplates({resources.Load<Prefab>("UI/Prefabs/ItemPrefab1")});
        ASSERT_NE(resources.Load<Prefab>("UI/Prefabs/ItemPrefab1"), nullptr);
    }

    // `ui` has to stay ahead of `resources`, because members are initialised in the order of
    // declaration and the loader is built from the world inside `ui`.
    UITestWorld ui;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", ui.world.Completions()};
    ScrollRect* scroll = nullptr;
    ListView* list = nullptr;
};

TEST_F(RecyclingListView, MakesRowsOnlyForWhatShowsAndReusesThemWhenScrolling) {
    std::vector<int> asked;
    int setUps = 0;
    // The handler is asked for a row by index and returns an item filled from the named template.
    // The flag stays set on an item that is reused, so `setUps` counts distinct items and not
    // requests.
    list->InitListView(20, [&](ListView& view, int index) -> ListViewItem* {
        asked.push_back(index);
        ListViewItem* item = view.NewListViewItem("ItemPrefab1");
        if (item != nullptr && !item->IsInitHandlerCalled) {
            item->IsInitHandlerCalled = true;
            ++setUps;
        }
        return item;
    });
    // Rows of 150 in a view of 450: rows 0..3 touch it.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->CreatedCount(), 4);
    EXPECT_NEAR(scroll->Content()->Size().y, 20 * 150.0f, 0.01f);

    // 900 / 150 = 6, so row 6 is at the top of the view. The bottom edge is at 900 + 450 = 1350,
    // just where row 9 begins, and a row that only touches the edge counts as shown.
    scroll->Content()->SetAnchoredPosition({0, 900});  // scrolled down six rows
    asked.clear();
    ui.Frame();
    EXPECT_EQ(asked, (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(list->CreatedCount(), 4) << "the rows that left were reused";
    EXPECT_EQ(setUps, 4);
    const auto shown = list->ShownItems();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.front()->ItemIndex(), 6);
    // Rows hang down from the top of the content, so row 6 sits at -(6 * 150) = -900.
    EXPECT_NEAR(shown.front()->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition().y, -900.0f,
                0.01f);

    asked.clear();
    // A refresh asks the handler again for each shown row, without a scroll or a frame, and makes
    // do with the items that exist.
    list->RefreshAllShownItem();
    EXPECT_EQ(asked, (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(list->CreatedCount(), 4);
}

TEST_F(RecyclingListView, AnUnknownTemplateIsReportedAndLeavesTheRowEmpty) {
    LogCapture capture;
    // The handler passes on whatever the view gives it for the unknown name. The row is left out,
    // and the error naming the template is what tells the caller why.
    list->InitListView(3, [](ListView& view, int) { return view.NewListViewItem("NoSuchRow"); });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no row template named 'NoSuchRow'"));
    EXPECT_TRUE(list->ShownItems().empty());
}

}  // namespace
}  // namespace engine::ui
