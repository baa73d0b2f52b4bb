/*
 * Checks how UIManager loads, shows, closes and deletes panels, judged by the journal's order of
 * calls, the children of the layers and the log. Opening a panel for the first time only requests
 * its template, and a later frame makes the copy, so the tests run a frame before they look for
 * it. A loaded panel opens again within the call itself and without a second OnInit. Deleting,
 * unlike closing, takes it out of the manager's lookup.
 */
#include "UIFrameworkWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::UIFrameworkWorld;

TEST(UIManagerOpen, TheFirstOpenShowsThePanelOnceItsTemplateHasLoaded) {
    UIFrameworkWorld ui;
    ui.manager->OpenPanel("UIStartPanel");
    EXPECT_EQ(ui.manager->GetPanelTrans("UIStartPanel"), nullptr) << "loading";
    EXPECT_TRUE(ui.journal.empty());
    ui.Frame();
    UIBase* panel = ui.manager->GetPanelTrans("UIStartPanel");
    ASSERT_NE(panel, nullptr);
    // The order is part of the contract: a panel is initialised before it is opened, and its texts
    // are refreshed after that.
    EXPECT_EQ(ui.journal, (std::vector<std::string>{"UIStartPanel.OnInit", "UIStartPanel.OnOpen",
                                                    "UIStartPanel.OnUpdateText"}));
    // In layer 1 ("UILayer2"), named after the panel, filling its layer.
    EXPECT_EQ(panel->GetGameObject().Name(), "UIStartPanel");
    EXPECT_EQ(panel->GetTransform().Parent(), &ui.manager->UILayers[1]->GetTransform());
    auto* rect = panel->GetGameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(0.0f));

    ui.journal.clear();
    // No frame follows this open, because the copy already exists. The journal lacks OnInit and
    // the layer still has one child, so nothing was created anew.
    ui.manager->OpenPanel("UIStartPanel");
    EXPECT_EQ(ui.journal, (std::vector<std::string>{"UIStartPanel.OnOpen", "UIStartPanel.OnUpdateText"}));
    EXPECT_EQ(ui.manager->UILayers[1]->GetTransform().ChildCount(), 1);
}

TEST(UIManagerOpen, TwoOpensWhileLoadingMakeOneCopyOpenedOnce) {
    UIFrameworkWorld ui;
    ui.manager->OpenPanel("UIFailPanel");
    // This request arrives while the first is still loading and must join it; otherwise the layer
    // would get a second copy.
    ui.manager->OpenPanel("UIFailPanel");
    EXPECT_TRUE(ui.manager->IsLoading("UIFailPanel"));
    // Three frames instead of one give a wrongly started second load time to arrive and be
    // counted.
    ui.Frame(3);
    EXPECT_EQ(ui.manager->UILayers[3]->GetTransform().ChildCount(), 1);
    EXPECT_EQ(ui.journal, (std::vector<std::string>{"UIFailPanel.OnInit", "UIFailPanel.OnOpen",
                                                    "UIFailPanel.OnUpdateText"}));
}

TEST(UIManagerOpen, AClosedPanelStillLoadingArrivesHiddenAndOpensLater) {
    UIFrameworkWorld ui;
    ui.manager->OpenPanel("UILoadingPanel");
    // Closing does not cancel the load. The panel still arrives and is initialised, but stays
    // inactive, and neither OnOpen nor OnClose is noted for it.
    ui.manager->ClosePanel("UILoadingPanel");
    ui.Frame();
    UIBase* panel = ui.manager->GetPanelTrans("UILoadingPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(ui.journal, std::vector<std::string>{"UILoadingPanel.OnInit"});
    ui.manager->OpenPanel("UILoadingPanel");
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());

    ui.journal.clear();
    ui.manager->ClosePanel("UIStorePanel");  // neither loaded nor loading
    EXPECT_TRUE(ui.journal.empty());
    EXPECT_FALSE(ui.manager->IsLoading("UIStorePanel"));
}

TEST(UIManagerOpen, AnUnregisteredNameIsReportedAndOpensNothing) {
    UIFrameworkWorld ui;
    engine::LogCapture capture;
    ui.manager->OpenPanel("UIGuidePanel");
    // The frame gives a load started by mistake the chance to land in AllPanels before it is
    // checked.
    ui.Frame();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "UIConfig not contain panelName=UIGuidePanel"));
    EXPECT_TRUE(ui.manager->AllPanels.empty());
}

TEST(UIManagerLayers, PanelsOfALayerStackInLoadOrderAndDeletingLowersTheCount) {
    UIFrameworkWorld ui;
    ui.manager->OpenPanel("UILoadingPanel");
    // A frame between the two opens fixes the load order, and with it the sibling order, which
    // decides what lies on top.
    ui.Frame();
    ui.manager->OpenPanel("UIFailPanel");
    ui.Frame();
    EXPECT_EQ(ui.manager->GetPanelTrans("UILoadingPanel")->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(ui.manager->GetPanelTrans("UIFailPanel")->GetTransform().GetSiblingIndex(), 1);
    // The value is 1 with two panels and 0 with one, so it matches the last sibling index rather
    // than the number of panels.
    EXPECT_EQ(ui.manager->AllLayerCount.at(3), 1);
    std::vector<std::string> deleted;
    ui.manager->AddDeleteCall([&](const std::string& name, bool) { deleted.push_back(name); });
    ui.manager->GetPanelTrans("UIFailPanel")->OnDelete(false);
    EXPECT_EQ(ui.manager->AllLayerCount.at(3), 0);
    EXPECT_EQ(ui.manager->GetPanelTrans("UIFailPanel"), nullptr);
    EXPECT_EQ(deleted, std::vector<std::string>{"UIFailPanel"});
    ui.manager->DeletePanel("UIFailPanel", false);  // not loaded any more: nothing
    // The repeated delete must leave 0 here; lowering the count for an absent panel would give -1
    // and shift the index of the next one.
    EXPECT_EQ(ui.manager->AllLayerCount.at(3), 0);
}

TEST(UIManagerPointer, IsInUIOverAButtonOfAnOpenPanelOnlyAndTheFingerStaysHidden) {
    UIFrameworkWorld ui;
    auto& finger = ui.AddBox("Finger", {0, 0}, {40, 40}, &ui.manager->UILayers[3]->GetTransform());
    // Starting hidden makes the later check meaningful: the press must not switch the finger on.
    finger.SetActive(false);
    ui.manager->Finger =
        engine::Ref<engine::ui::RectTransform>(finger.GetComponent<engine::ui::RectTransform>());
    ui.manager->OpenPanel("UIStartPanel");
    ui.Frame();
    const glm::vec2 onButton = engine::ui::testing::UITestWorld::Screen({0, 0});
    const glm::vec2 offButton = engine::ui::testing::UITestWorld::Screen({0, 400});
    ui.Queue(engine::PointerEventKind::Down, onButton);
    ui.Frame();
    EXPECT_TRUE(ui.manager->IsInUI());
    EXPECT_FALSE(finger.ActiveSelf()) << "the finger shows only while the progress flag hides the cursor";
    // Releasing 400 units away from the button shows that IsInUI follows the pointer's present
    // place, not where the press began.
    ui.Queue(engine::PointerEventKind::Up, offButton);
    ui.Frame();
    EXPECT_FALSE(ui.manager->IsInUI());
    // The pointer then returns to the spot that counted as UI before, so the closed panel is the
    // only thing that can change the answer.
    ui.manager->GetPanelTrans("UIStartPanel")->OnClose();
    ui.Queue(engine::PointerEventKind::Move, onButton);
    ui.Frame();
    EXPECT_FALSE(ui.manager->IsInUI()) << "a closed panel takes no pointer";
}

}  // namespace
}  // namespace game
