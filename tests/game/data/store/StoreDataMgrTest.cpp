/*
 * Checks the record of skins that StoreDataMgr keeps in static state and stores as JSON under
 * "StoreData". A state of 1 marks the skin in use, 2 a skin owned but not in use, and 3 a skin
 * without a record. Purchases are paid from the coins in GameDataAdapter, so the fixture loads the
 * progress and the skin record from one preference file. A restart is played by resetting both
 * static classes and opening that file again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr const char* kUnreadable = "StoreDataMgr: the stored \"StoreData\" text cannot be read";

/// A preference file of its own, so that a restart reopens what the previous run wrote.
class StoreDataMgrTest : public ::testing::Test {
protected:
    // The folder name holds the process id and the test's name, so tests running at the same time
    // do not share a file. The name is available here because GoogleTest sets the current test
    // before it constructs the fixture.
    StoreDataMgrTest()
        : _folder(std::filesystem::temp_directory_path() /
                  ("store-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Start();
    }
    // The static classes let go of the preferences before these are destroyed, and the file is
    // closed before its folder is removed.
    ~StoreDataMgrTest() override {
        StoreDataMgr::ResetForTests();
        GameDataAdapter::ResetForTests();
        _preferences.reset();
        std::filesystem::remove_all(_folder);
    }

    /// A new run: fresh static state over the same file.
    void Start() {
        StoreDataMgr::ResetForTests();
        GameDataAdapter::ResetForTests();
        // Closes the old store first. Assigning the new one directly would open the file a second
        // time while the old store still held it.
        _preferences.reset();
        _preferences = std::make_unique<engine::Preferences>(_folder / "prefs.sqlite3");
        GameDataAdapter::Load(1, *_preferences, "en");
        StoreDataMgr::Load(*_preferences);
        // The count is not set back by a restart, so it runs over the whole test. The callback
        // holds this fixture, one more reason for the destructor to reset the manager.
        StoreDataMgr::AddStateChange([this] { ++_notified; });
    }
    // Returns the stored text itself, so the tests also fix the order of its keys and records.
    [[nodiscard]] std::string Stored() const { return _preferences->GetString("StoreData"); }

    std::filesystem::path _folder;
    std::unique_ptr<engine::Preferences> _preferences;
    int _notified = 0;
};

TEST_F(StoreDataMgrTest, AFreshPlayerOwnsNothing) {
    // The first 3 is the skin's id and the second its state, the one for a skin that is not owned.
    EXPECT_EQ(StoreDataMgr::GetState(3), 3);
    EXPECT_TRUE(StoreDataMgr::CanBuy(3));
    EXPECT_FALSE(StoreDataMgr::CanUse(3));
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), -1);
    // Loading alone writes nothing; the key appears with the first save.
    EXPECT_FALSE(_preferences->HasKey("StoreData"));
    StoreDataMgr::Save();
    EXPECT_EQ(Stored(), R"({"Datas":[],"SelectedSkin":-1})");
}

TEST_F(StoreDataMgrTest, ThePriceEqualToTheBalanceBuysTheSkinAndLeavesNoCoins) {
    GameDataAdapter::AddCoin(100);
    EXPECT_TRUE(StoreDataMgr::BuySkin(3, 100));
    EXPECT_EQ(GameDataAdapter::Coin(), 0);
    // The fallback -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(_preferences->GetInt("KeyCoin", -1), 0);
    EXPECT_EQ(StoreDataMgr::GetState(3), 1);
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 3);
    EXPECT_EQ(Stored(), R"({"Datas":[{"SkinID":3,"State":1}],"SelectedSkin":3})");
    EXPECT_EQ(_notified, 1);
}

TEST_F(StoreDataMgrTest, ASecondPurchaseLeavesTheFirstSkinOwnedAndStoresBothInOrder) {
    GameDataAdapter::AddCoin(300);
    ASSERT_TRUE(StoreDataMgr::BuySkin(3, 100));
    ASSERT_TRUE(StoreDataMgr::BuySkin(5, 150));
    // Buying skin 5 puts it in use and moves skin 3 from state 1 to 2. The records stay in the
    // order of purchase, and 300 - 100 - 150 leaves the 50 coins checked below.
    EXPECT_EQ(Stored(), R"({"Datas":[{"SkinID":3,"State":2},{"SkinID":5,"State":1}],"SelectedSkin":5})");
    EXPECT_TRUE(StoreDataMgr::CanUse(3));
    EXPECT_EQ(GameDataAdapter::Coin(), 50);
}

TEST_F(StoreDataMgrTest, AShortBalanceOrANegativePriceBuysNothing) {
    GameDataAdapter::AddCoin(99);
    EXPECT_FALSE(StoreDataMgr::BuySkin(3, 100));
    engine::LogCapture log;
    // Taking off a negative price would add coins, 99 + 10 = 109, so it is refused with an error.
    // A balance that is merely short is an ordinary refusal.
    EXPECT_FALSE(StoreDataMgr::BuySkin(4, -10));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "negative price -10"));
    EXPECT_EQ(GameDataAdapter::Coin(), 99);
    EXPECT_EQ(StoreDataMgr::GetState(3), 3);
    EXPECT_EQ(StoreDataMgr::GetState(4), 3);
    EXPECT_FALSE(_preferences->HasKey("StoreData"));
    EXPECT_EQ(_notified, 0);
}

TEST_F(StoreDataMgrTest, BuyingBeforeTheProgressIsLoadedIsRefused) {
    // Resets the progress alone; the skin record stays loaded.
    GameDataAdapter::ResetForTests();
    engine::LogCapture log;
    // The price is 0 so that a short balance cannot be the reason for the refusal.
    EXPECT_FALSE(StoreDataMgr::BuySkin(3, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "before the player's progress is loaded"));
    EXPECT_EQ(StoreDataMgr::GetState(3), 3);
}

TEST_F(StoreDataMgrTest, SelectingWithoutBuyingIsForgottenAtTheNextStart) {
    GameDataAdapter::AddCoin(200);
    ASSERT_TRUE(StoreDataMgr::BuySkin(3, 100));
    ASSERT_TRUE(StoreDataMgr::BuySkin(5, 100));
    // Changes the selection in memory and tells the listeners, but does not save. The three
    // notifications are two purchases and this change.
    StoreDataMgr::UpdateUseState(3);
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 3);
    EXPECT_EQ(StoreDataMgr::GetState(5), 2);
    EXPECT_EQ(_notified, 3);

    // The new run reads the text saved by the second purchase, where skin 5 is in use and skin 3
    // merely owned.
    Start();
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 5);
    EXPECT_EQ(StoreDataMgr::GetState(5), 1);
    EXPECT_EQ(StoreDataMgr::GetState(3), 2);
}

TEST_F(StoreDataMgrTest, SelectingASkinWithoutARecordOnlyDemotesTheSkinInUse) {
    GameDataAdapter::AddCoin(100);
    ASSERT_TRUE(StoreDataMgr::BuySkin(3, 100));
    // Skin 9 gets no record from this. Skin 3 drops to state 2 but remains the selected one, so
    // for now no record is in state 1.
    StoreDataMgr::UpdateUseState(9);
    EXPECT_EQ(StoreDataMgr::GetState(3), 2);
    EXPECT_EQ(StoreDataMgr::GetState(9), 3);
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 3);
}

TEST_F(StoreDataMgrTest, TheFirstRecordInUseDecidesTheSelectionElseTheStoredOneStays) {
    // In the first text no record is in state 1, so the stored 7 stays. In the second, skins 4 and
    // 6 both are, and the earlier record wins over both 6 and the stored 7. The third has no
    // stored selection either, which gives -1.
    struct Case {
        const char* text;
        int selected;
    };
    const Case cases[] = {
        {R"({"Datas":[{"SkinID":3,"State":2}],"SelectedSkin":7})", 7},
        {R"({"Datas":[{"SkinID":3,"State":2},{"SkinID":4,"State":1},{"SkinID":6,"State":1}],"SelectedSkin":7})",
         4},
        {R"({"Datas":[{"SkinID":3,"State":2}]})", -1},
    };
    for (const auto& c : cases) {
        _preferences->SetString("StoreData", c.text);
        StoreDataMgr::Load(*_preferences);
        EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), c.selected) << c.text;
        EXPECT_EQ(StoreDataMgr::GetState(3), 2) << c.text;
    }
}

TEST_F(StoreDataMgrTest, AnUnreadableStoredTextStartsAnEmptyRecordThatTheNextPurchaseReplaces) {
    // Each text breaks at a different depth: the syntax, the outer type, the list, an entry, the
    // type of an id, a missing state, a fraction as state, and a selection too large for an int.
    const char* texts[] = {
        "{not json",
        "[1,2]",
        R"({"Datas":5,"SelectedSkin":3})",
        R"({"Datas":[7]})",
        R"({"Datas":[{"SkinID":"3","State":1}]})",
        R"({"Datas":[{"SkinID":3}]})",
        R"({"Datas":[{"SkinID":3,"State":1.5}]})",
        R"({"Datas":[],"SelectedSkin":5000000000})",
    };
    for (const char* text : texts) {
        _preferences->SetString("StoreData", text);
        engine::LogCapture log;
        StoreDataMgr::Load(*_preferences);
        EXPECT_TRUE(log.Contains(LogLevel::Error, kUnreadable)) << text;
        EXPECT_EQ(StoreDataMgr::GetState(3), 3) << text;
        // The third text carries a readable selection of 3, which is dropped as well: nothing is
        // taken from a text that fails in part.
        EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), -1) << text;
    }
    GameDataAdapter::AddCoin(10);
    ASSERT_TRUE(StoreDataMgr::BuySkin(8, 10));
    EXPECT_EQ(Stored(), R"({"Datas":[{"SkinID":8,"State":1}],"SelectedSkin":8})");
}

TEST_F(StoreDataMgrTest, ADamagedRecordIsKeptAsideSoThatTheNextSaveCannotEraseIt) {
    const std::string damaged = R"({"Datas":[{"SkinID":4,"State":1},{"SkinID":9,"State":2})";  // cut short
    _preferences->SetString("StoreData", damaged);
    {
        engine::LogCapture log;
        StoreDataMgr::Load(*_preferences);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept it under \"StoreData.corrupt\""));
    }
    GameDataAdapter::AddCoin(10);
    // This purchase saves a new text under "StoreData". The damaged one survives because loading
    // has already stored it under another key.
    ASSERT_TRUE(StoreDataMgr::BuySkin(8, 10));
    Start();  // a new run over the same file
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 8);
    EXPECT_EQ(_preferences->GetString("StoreData.corrupt"), damaged);

    // A second damage does not replace the first one kept.
    _preferences->SetString("StoreData", "{again");
    engine::LogCapture log;
    // "StoreData.corrupt" is taken, so this text goes to the numbered key and the older one stays
    // as it was.
    StoreDataMgr::Load(*_preferences);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept it under \"StoreData.corrupt.1\""));
    EXPECT_EQ(_preferences->GetString("StoreData.corrupt"), damaged);
    EXPECT_EQ(_preferences->GetString("StoreData.corrupt.1"), "{again");
}

TEST_F(StoreDataMgrTest, FirstUseReadsTheWorldsPreferences) {
    _preferences->SetString("StoreData", R"({"Datas":[{"SkinID":2,"State":1}],"SelectedSkin":2})");
    // Undoes the Load made by the fixture, so the next call is a true first use and has to find
    // the preferences through the world.
    StoreDataMgr::ResetForTests();
    engine::World world;
    // A borrowed pointer: the fixture still owns the preferences, which live longer than this
    // world.
    world.GetServices().preferences = _preferences.get();
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 2);
    // Unlike UpdateUseState, this saves at once. The new record has state 2, so the selection
    // stays with skin 2.
    StoreDataMgr::UpdateData(6, 2);
    EXPECT_EQ(Stored(), R"({"Datas":[{"SkinID":2,"State":1},{"SkinID":6,"State":2}],"SelectedSkin":2})");
}

}  // namespace
}  // namespace game
