/*
 * Checks the table managers, the registry that feeds them and the loader that reads the files.
 * InitData parses bytes and replaces the whole table; GetDataItemById then finds a row after
 * trimming the id, and GetItemsByTab gives one tab's skins in pages of four. The tables are shared
 * by the process, so the fixture clears them before and after each test. The last test runs the
 * full path, from files in a temporary folder through a routine driven frame by frame to the end
 * callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/StreamingAssets.h"
#include "game/data/BasicConfigMgr.h"
#include "game/data/ConfigDataMgr.h"
#include "game/data/DataInitTab.h"
#include "game/data/VendingMachineMgr.h"
#include "tests/game/data/TableBytes.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::Skin;

// The leading :: is needed: inside namespace game, plain testing means the helpers in
// game::testing, not GoogleTest.
class TableMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        BasicConfigMgr::Reset();
        VendingMachineMgr::Reset();
    }
    void TearDown() override { SetUp(); }

    // Encodes the rows and lets the manager parse them, so keys and repeats are handled as they
    // are for a real file.
    static void LoadSkins(const std::vector<VendingMachineItem>& rows) {
        VendingMachineMgr::InitData(testing::TableBytes(testing::VendingMachineColumns(), rows));
    }
};

// A page as skin ids, 0 for an empty slot.
using PageIds = std::array<std::int32_t, 4>;

std::vector<PageIds> Ids(const std::vector<VendingMachinePage>& pages) {
    std::vector<PageIds> ids;
    for (const auto& page : pages) {
        // Starts as all zeros, and 0 marks an empty slot, so test skins need ids other than 0.
        PageIds row{};
        for (std::size_t i = 0; i < page.size(); ++i) {
            row[i] = page[i] ? page[i]->SkinId : 0;
        }
        ids.push_back(row);
    }
    return ids;
}

// Without a table the list queries simply come back empty, while a lookup of a single id also logs
// an error.
TEST_F(TableMgrTest, BeforeAnyFileThereIsNoTableAndLookupsGiveNone) {
    EXPECT_FALSE(BasicConfigMgr::HasTable());
    EXPECT_FALSE(VendingMachineMgr::HasTable());
    EXPECT_TRUE(BasicConfigMgr::GetAllKeys().empty());
    EXPECT_TRUE(VendingMachineMgr::GetItemsByTab(1).empty());
    LogCapture capture;
    EXPECT_FALSE(BasicConfigMgr::GetDataItemById("1").has_value());
    EXPECT_FALSE(VendingMachineMgr::GetDataItemById("1").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "fail to get data from BasicConfig , the key = 1!!"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "fail to get data from VendingMachine , the key = 1!!"));
}

TEST_F(TableMgrTest, LookupIgnoresSurroundingWhiteSpace) {
    LoadSkins({Skin(3, "1"), Skin(12, "2")});
    for (std::string_view id : {"3", " 3", "3 ", "\t3\r\n"}) {
        const auto item = VendingMachineMgr::GetDataItemById(id);
        ASSERT_TRUE(item.has_value()) << id;
        EXPECT_EQ(*item, Skin(3, "1"));
    }
    // Only the ends are trimmed: "3 3" keeps its inner space and matches no key, and three spaces
    // shrink to an empty key. Each failed lookup logs one error.
    LogCapture capture;
    EXPECT_FALSE(VendingMachineMgr::GetDataItemById("3 3").has_value());
    EXPECT_FALSE(VendingMachineMgr::GetDataItemById("   ").has_value());
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(TableMgrTest, StorePagesHoldFourRowsPerTabInFileOrder) {
    struct Case {
        std::string name;
        std::vector<std::string> tabs;
        std::vector<PageIds> tab1;
        std::vector<PageIds> tab2;
    };
    // Row n of a case gets id n. Tabs "1", "2", "1", "2", "1" thus put 1, 3, 5 on tab 1 and 2, 4
    // on tab 2, each packed from the first slot. A tab text must match exactly, so " 1" and "01"
    // are listed nowhere, and a tab without rows has no page at all.
    const std::vector<Case> cases{
        {"no rows", {}, {}, {}},
        {"five on tab 1", {"1", "1", "1", "1", "1"}, {{1, 2, 3, 4}, {5, 0, 0, 0}}, {}},
        {"exactly four", {"2", "2", "2", "2"}, {}, {{1, 2, 3, 4}}},
        {"interleaved tabs leave no gaps", {"1", "2", "1", "2", "1"}, {{1, 3, 5, 0}}, {{2, 4, 0, 0}}},
        {"other texts list nowhere", {"3", "", " 1", "1 ", "01", "1"}, {{6, 0, 0, 0}}, {}},
        {"nine and six",
         {"1", "1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"},
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 0, 0, 0}},
         {{10, 11, 12, 13}, {14, 15, 0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<VendingMachineItem> rows;
        for (std::size_t i = 0; i < c.tabs.size(); ++i) {
            rows.push_back(Skin(static_cast<std::int32_t>(i + 1), c.tabs[i]));
        }
        LoadSkins(rows);
        EXPECT_EQ(Ids(VendingMachineMgr::GetItemsByTab(1)), c.tab1) << c.name;
        EXPECT_EQ(Ids(VendingMachineMgr::GetItemsByTab(2)), c.tab2) << c.name;
    }
}

TEST_F(TableMgrTest, OtherTabNumbersGiveAnEmptyList) {
    // Both tabs have a skin, so an empty result below comes from the number asked for.
    LoadSkins({Skin(1, "1"), Skin(2, "2")});
    for (int tab : {0, 3, -1, 12}) {
        EXPECT_TRUE(VendingMachineMgr::GetItemsByTab(tab).empty()) << tab;
    }
}

TEST_F(TableMgrTest, RepeatedKeyListsItsFirstRowTwiceOnTheTab) {
    VendingMachineItem repeat = Skin(1, "2");
    repeat.Mat = "Ball_Other";
    LogCapture capture;
    LoadSkins({Skin(1, "1"), Skin(2, "1"), repeat});
    // The key list is 1, 2, 1 and each entry stands for the stored row of its key, so the third
    // slot repeats the first skin and not the one with "Ball_Other".
    EXPECT_EQ(Ids(VendingMachineMgr::GetItemsByTab(1)), (std::vector<PageIds>{{1, 2, 1, 0}}));
    EXPECT_TRUE(VendingMachineMgr::GetItemsByTab(2).empty()) << "the dropped row's own tab gets nothing";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "error when loading table : VendingMachine, colName : 1"));
}

TEST_F(TableMgrTest, NewBytesReplaceTheTableAndBadBytesLeaveItEmpty) {
    LoadSkins({Skin(1, "1"), Skin(2, "2")});
    LoadSkins({Skin(7, "2")});
    EXPECT_EQ(VendingMachineMgr::GetAllKeys(), std::vector<std::string>{"7"});
    EXPECT_TRUE(VendingMachineMgr::GetItemsByTab(1).empty());
    EXPECT_EQ(Ids(VendingMachineMgr::GetItemsByTab(2)), (std::vector<PageIds>{{7, 0, 0, 0}}));

    LogCapture capture;
    // The label claims five bytes and only one follows, so parsing fails at once.
    const std::vector<std::uint8_t> garbage{0x05, 'x'};
    VendingMachineMgr::InitData(garbage);
    // A failed load still puts an empty table in place of the old one, so HasTable does not tell
    // whether the data was good.
    EXPECT_TRUE(VendingMachineMgr::HasTable());
    EXPECT_TRUE(VendingMachineMgr::GetAllKeys().empty());
    EXPECT_TRUE(VendingMachineMgr::GetItemsByTab(2).empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "error when loading table : VendingMachine, "));
}

TEST_F(TableMgrTest, RegistryLoadsBasicConfigThenVendingMachine) {
    const auto& tables = DataInitTab::dataInitFuncTab;
    ASSERT_EQ(tables.size(), 2U);
    EXPECT_EQ(tables[0].tableName, "BasicConfig");
    EXPECT_EQ(tables[1].tableName, "VendingMachine");

    // parse takes the bytes of one file and leaves the rows in the manager of that table, where
    // the lookups below find them.
    tables[0].parse(
        testing::TableBytes(testing::BasicConfigColumns(), std::vector<BasicConfigItem>{{1, "25"}}));
    tables[1].parse(testing::TableBytes(testing::VendingMachineColumns(), std::vector{Skin(4, "1")}));
    EXPECT_EQ(BasicConfigMgr::GetDataItemById("1")->Param, "25");
    EXPECT_EQ(VendingMachineMgr::GetDataItemById("4")->Mat, "Ball_4");
    EXPECT_EQ(VendingMachineMgr::GetItemsByTab(1).size(), 1U);
}

TEST_F(TableMgrTest, TheStoreSummaryCountsARepeatedKeyAsOneSkin) {
    LogCapture capture;
    LoadSkins({Skin(1, "1"), Skin(1, "1"), Skin(2, "2")});
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "VendingMachineMgr: 2 skins")) << "3 keys, 2 skins";
}

// Adds nothing to Component; the loader test needs one to start its routine on.
class Host : public engine::Component {};

// The loader asks for each table at the location the streaming-path helper builds, says "read table"
// only of a table that parsed, and ends either way.
TEST_F(TableMgrTest, TheLoaderReportsOnlyTheTablesThatParsedAndStillEnds) {
    // The random suffix keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("marblemob-tables-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder / "Config");
    const auto good =
        testing::TableBytes(testing::BasicConfigColumns(), std::vector<BasicConfigItem>{{1, "10"}});
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader opens it.
    std::ofstream(folder / "Config/BasicConfig.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    // Read as a length, the first letter "n" is 110, but only ten bytes follow it, so the label
    // already fails.
    std::ofstream(folder / "Config/VendingMachine.bytes", std::ios::binary) << "not a table";

    engine::World world;
    engine::FrameLoop loop{world};
    world.CreateScene("Main", 0);
    engine::StreamingAssets streaming(folder, world.Completions());
    world.GetServices().streamingAssets = &streaming;
    EXPECT_EQ(ConfigDataMgr::GetTableFilePath("BasicConfig"),
              streaming.RootLocation() + "Config/BasicConfig.bytes");

    auto& host = world.CreateObject("Host").AddComponent<Host>();
    ConfigDataMgr loader(streaming);
    int ended = 0;
    loader.AddLoadEndCall([&] { ++ended; });
    LogCapture capture;
    host.StartRoutine(loader.LoadDataFromFile());
    // The routine advances as frames run. The limit of 20 makes a loader that never ends fail on
    // the count below instead of hanging the test.
    for (int frame = 0; frame < 20 && ended == 0; ++frame) {
        loop.RunFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "ConfigDataMgr: read table BasicConfig"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "error when loading table : VendingMachine"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "read table VendingMachine"));
    EXPECT_EQ(BasicConfigMgr::GetDataItemById("1")->Param, "10");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
