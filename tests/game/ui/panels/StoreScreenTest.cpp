/*
 * Opens the store from the start screen and checks its two tabs, its rows of four cells, and
 * buying and wearing skins. Expected contents come from VendingMachineMgr, so the tests follow the
 * catalogue rather than fixed names or prices. Purchases are real presses on a cell's icon;
 * afterwards the coins, the skin's state in StoreDataMgr and the cell's markers must agree. The
 * asserts show the states in use: 1 is worn, 2 owned but not worn, 3 not owned.
 */
#include "GameScreens.h"

#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/Sprite.h"
#include "game/data/VendingMachineMgr.h"
#include "game/ui/UIText.h"
#include "game/ui/panels/UIStoreItem.h"
#include "game/ui/panels/UIStoreItemGroup.h"
#include "game/ui/panels/UIStorePanel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::GameScreens;

class StoreScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        ASSERT_TRUE(game.ToStartScreen());
        OpenStore();
    }
    // Needs the start screen, because the store button is hidden during play. It also fetches
    // `store` anew, and the tests may call it again after closing the panel.
    void OpenStore() {
        ASSERT_TRUE(game.Click("", "UILayer2/StoreBtn/Store"));
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("UIStorePanel"); }));
        game.Frames(2);  // the lists lay out their rows
        store = game.Panel<UIStorePanel>("UIStorePanel");
    }
    /// The cells of the rows a list shows, row by row.
    static std::vector<UIStoreItem*> Cells(engine::ui::ListView& list) {
        std::vector<UIStoreItem*> cells;
        for (engine::ui::ListViewItem* row : list.ShownItems()) {
            // Cells of empty slots are included, so a row always adds all its cells and an index
            // maps straight to a page and slot.
            for (const auto& cell : row->GetGameObject().GetComponent<UIStoreItemGroup>()->Items()) {
                cells.push_back(cell.Get());
            }
        }
        return cells;
    }
    // Searches the first tab only, and skips cells without an item. Throwing on a miss lets it
    // return a reference, and the framework reports the exception as a failed test.
    UIStoreItem& Cell(int skinId) {
        for (UIStoreItem* cell : Cells(*store->listView1)) {
            if (cell->ItemData() && cell->ItemData()->SkinId == skinId) {
                return *cell;
            }
        }
        throw std::runtime_error("no cell for skin " + std::to_string(skinId));
    }

    GameScreens game{"store-screen"};
    UIStorePanel* store = nullptr;
};

TEST_F(StoreScreen, TheAdBarOpensTheStoreOverTheStartScreenWithTabOneInRowsOfFour) {
    EXPECT_EQ(game.Reported("Click_Store"), 1);
    EXPECT_TRUE(game.Shown("UIStartPanel")) << "the store opens over the start screen";
    EXPECT_TRUE(store->listView1->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(store->listView2->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(store->coinGo->ActiveSelf());
    EXPECT_FALSE(store->tipGo->ActiveSelf());
    const auto pages = VendingMachineMgr::GetItemsByTab(1).size();
    ASSERT_EQ(store->listView1->ShownItems().size(), pages);
    const auto cells = Cells(*store->listView1);
    // Each page is one row, and hidden cells count as well.
    ASSERT_EQ(cells.size(), pages * 4);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cell 6, for example, is slot 2 of page 1, both counted from zero.
        const auto& item = VendingMachineMgr::GetItemsByTab(1)[i / 4][i % 4];
        EXPECT_EQ(cells[i]->GetGameObject().ActiveSelf(), item.has_value()) << i;
        if (item) {
            EXPECT_EQ(cells[i]->IconImg->GetSprite()->Name(), item->UIName);
            EXPECT_EQ(cells[i]->CoinText->GetText(), std::to_string(item->Price));
            EXPECT_TRUE(cells[i]->LockGo->ActiveSelf()) << "nothing is owned yet";
            // An unowned icon is drawn with its own alpha; after a purchase the alpha is expected
            // to be 1.
            EXPECT_FLOAT_EQ(cells[i]->IconImg->GetColor().a, UIStoreItem::kUnownedIconAlpha);
        }
    }
    EXPECT_EQ(game.capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(StoreScreen, ASecondTabShowsItsOwnListAndIsKeptWhenTheStoreOpensAgain) {
    ASSERT_TRUE(game.Click("UIStorePanel", "ToggleGroup/Toggle2"));
    EXPECT_FALSE(store->listView1->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(store->listView2->GetGameObject().ActiveInHierarchy());
    // This list has only just become active and gets the same two frames as the first one to lay
    // out its rows.
    game.Frames(2);
    const auto cells = Cells(*store->listView2);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front()->ItemData()->SkinId, VendingMachineMgr::GetItemsByTab(2)[0][0]->SkinId);

    ASSERT_TRUE(game.Click("UIStorePanel", "ButtonClose"));
    EXPECT_FALSE(game.Shown("UIStorePanel"));
    OpenStore();
    // OpenStore presses no tab, so the second list can only show because the choice was kept.
    EXPECT_TRUE(store->listView2->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(store->listView1->GetGameObject().ActiveInHierarchy());
}

TEST_F(StoreScreen, APageWithEmptySlotsHidesThoseCells) {
    auto* group = store->listView1->ShownItems().front()->GetGameObject().GetComponent<UIStoreItemGroup>();
    // A copy, so emptying slots 2 and 3 leaves the catalogue itself unchanged.
    VendingMachinePage page = VendingMachineMgr::GetItemsByTab(1)[0];
    page[2].reset();
    page[3].reset();
    group->SetItemData(page, 0);
    EXPECT_TRUE(group->Items()[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(group->Items()[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(group->Items()[3]->GetGameObject().ActiveSelf());
}

TEST_F(StoreScreen, BuyingWithExactlyThePriceSelectsTheSkinAndShowsTheNoticeForTwoSeconds) {
    const auto first = *VendingMachineMgr::GetItemsByTab(1)[0][0];
    const auto second = *VendingMachineMgr::GetItemsByTab(1)[0][1];
    GameDataAdapter::AddCoin(first.Price);
    // Cells have no fixed path, so the press goes to the icon's centre. ClickAt also runs the
    // frame that handles it.
    game.ClickAt(GameScreens::Centre(Cell(first.SkinId).IconImg->GetGameObject()));
    // Taken right after the purchase frame, as the start for the 2 s measured below.
    const double firstAt = game.engine->GetWorld().GetTime().UnscaledTime();
    EXPECT_EQ(GameDataAdapter::Coin(), 0);
    EXPECT_EQ(StoreDataMgr::GetState(first.SkinId), 1);
    ASSERT_TRUE(store->tipGo->ActiveSelf());
    EXPECT_EQ(store->tipIconImg->GetSprite()->Name(), first.UIName);
    EXPECT_TRUE(Cell(first.SkinId).SelectGo->ActiveInHierarchy());
    EXPECT_FALSE(Cell(first.SkinId).LockGo->ActiveSelf());
    EXPECT_FLOAT_EQ(Cell(first.SkinId).IconImg->GetColor().a, 1.0f);

    // One second passes, so the second purchase falls while the first notice is still up.
    game.Frames(60);
    GameDataAdapter::AddCoin(second.Price);
    game.ClickAt(GameScreens::Centre(Cell(second.SkinId).IconImg->GetGameObject()));
    EXPECT_EQ(GameDataAdapter::Coin(), 0);
    EXPECT_TRUE(Cell(second.SkinId).SelectGo->ActiveInHierarchy());
    EXPECT_TRUE(Cell(first.SkinId).HasGo->ActiveSelf());
    EXPECT_FALSE(Cell(first.SkinId).SelectGo->ActiveSelf()) << "the skin worn before is plain owned";
    EXPECT_EQ(store->tipIconImg->GetSprite()->Name(), second.UIName);

    // The first purchase's hide still fires at its own time, 2 s after it.
    ASSERT_TRUE(game.RunUntil([&] { return !store->tipGo->ActiveSelf(); }, 90));
    EXPECT_NEAR(game.engine->GetWorld().GetTime().UnscaledTime() - firstAt, UIStorePanel::kTipSeconds,
                2.5 / 60.0);

    // An owned skin that is not worn is put on without touching the coins.
    GameDataAdapter::AddCoin(5);
    game.ClickAt(GameScreens::Centre(Cell(first.SkinId).IconImg->GetGameObject()));
    EXPECT_EQ(StoreDataMgr::GetState(first.SkinId), 1);
    EXPECT_EQ(StoreDataMgr::GetState(second.SkinId), 2);
    // All 5 coins remain, and no notice appears, since putting on an owned skin is not a purchase.
    EXPECT_EQ(GameDataAdapter::Coin(), 5);
    EXPECT_TRUE(Cell(first.SkinId).SelectGo->ActiveInHierarchy());
    EXPECT_FALSE(store->tipGo->ActiveSelf());
}

TEST_F(StoreScreen, TooFewCoinsBuyNothingAndShowNoNotice) {
    const auto item = *VendingMachineMgr::GetItemsByTab(1)[0][0];
    // One coin short, the closest case to the exact price that succeeds above.
    GameDataAdapter::AddCoin(item.Price - 1);
    game.ClickAt(GameScreens::Centre(Cell(item.SkinId).IconImg->GetGameObject()));
    EXPECT_EQ(GameDataAdapter::Coin(), item.Price - 1);
    EXPECT_EQ(StoreDataMgr::GetState(item.SkinId), 3);
    EXPECT_FALSE(store->tipGo->ActiveSelf());
    EXPECT_TRUE(Cell(item.SkinId).LockGo->ActiveSelf());
}

TEST_F(StoreScreen, AnIconNameMissingFromTheFolderIsReportedAndGivesNoSprite) {
    // A missing name gives null and also logs an error, so the check for zero errors in the first
    // store test covers the icons of the cells it opens with.
    EXPECT_EQ(store->GetByName("Skin_Nowhere"), nullptr);
    EXPECT_TRUE(game.capture.Contains(engine::LogLevel::Error, "未找到图片 name = Skin_Nowhere"));
}

}  // namespace
}  // namespace game
