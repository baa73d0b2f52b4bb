#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Preferences.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"

namespace game {
namespace {

// Written by version 0.1.0 of the game (progress at level 7, 1034 coins, sound off, Japanese; skin 4
// owned, skin 7 bought and in use). Later versions must read it as it is: never regenerate it.
const std::filesystem::path kFixture =
    std::filesystem::path(MARBLEMOB_TEST_ASSETS) / "saved" / "prefs-0.1.0.sqlite3";

class SavedStateFixture : public testing::Test {
protected:
    SavedStateFixture()
        : _folder(std::filesystem::temp_directory_path() / ("saved-state-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::filesystem::copy_file(kFixture, _folder / "prefs.sqlite3");
    }
    ~SavedStateFixture() override {
        StoreDataMgr::ResetForTests();
        GameDataAdapter::ResetForTests();
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path _folder;
};

TEST_F(SavedStateFixture, ProgressAndStoreRecordOfTheFirstReleaseReadBack) {
    engine::Preferences preferences(_folder / "prefs.sqlite3");
    ASSERT_TRUE(preferences.IsPersistent());
    GameDataAdapter::Load(2, preferences, "en");
    StoreDataMgr::Load(preferences);

    EXPECT_EQ(GameDataAdapter::GetRealLevel(), 7);
    EXPECT_EQ(GameDataAdapter::Coin(), 1034);
    EXPECT_FALSE(GameDataAdapter::IsSound());
    EXPECT_TRUE(GameDataAdapter::IsShock());
    EXPECT_EQ(StoreDataMgr::GetState(4), 2);
    EXPECT_EQ(StoreDataMgr::GetState(7), 1);
    EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), 7);
    EXPECT_TRUE(StoreDataMgr::CanBuy(5));

    // And this version keeps writing to it.
    GameDataAdapter::AddCoin(6);
    EXPECT_EQ(preferences.GetInt(GameDataAdapter::KeyCoin), 1040);
}

}  // namespace
}  // namespace game
