/*
 * Checks table generation from source text to loaded table. CSV text goes through TableBuilder,
 * which validates it against a schema, then through TableWriter, and the game's own table classes
 * read the bytes back; faulty text must give no file and an error with its line. The ShippedTables
 * tests load the built tables through the managers and compare the skins with the asset folders.
 * The managers share their tables across the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/BasicConfigMgr.h"
#include "game/data/VendingMachineMgr.h"
#include "game/tool/FileHelper.h"
#include "tools/tablegen/TableBuilder.h"
#include "tools/tablegen/TableSchema.h"
#include "tools/tablegen/TableWriter.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Dereferences the result of Find unchecked, so pass only names that have a schema.
const tools::TableSchema& Schema(std::string_view name) {
    return *tools::TableSchema::Find(name);
}

constexpr std::string_view kSkinHeader =
    "SkinId,Price,UnlockType,Tab,UIName,Mat\n"
    "id,price,unlock,tab,icon,material\n"
    "key,,,,,\n";

TEST(TableGen, WriterOutputReadsBackAsTheSourceRows) {
    // A one-byte length prefix has seven value bits and ends at 127, so 200 bytes need the
    // two-byte form.
    const std::string longName(200, 'n');
    const std::string csv = std::string(kSkinHeader) +
                            "3,0,Coin,1,\"Skin, with comma\",Ball_A\n"
                            "7,2147483647,,2,\"say \"\"hi\"\"\",\"" +
                            longName +
                            "\"\n"
                            "0,5,Coin,9,\xE5\xBD\xA9\xE7\x90\x83,Ball_C\n";
    const auto file = tools::TableBuilder::Build(Schema("VendingMachine"), csv, "VendingMachine.csv");
    ASSERT_TRUE(file.has_value());

    LogCapture capture;
    const VendingMachine table = VendingMachine::Create(tools::TableWriter::Write(*file), true);
    // Not even a warning about left-over bytes is allowed, so the writer must produce exactly the
    // bytes the reader uses.
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(table.GetKeyList(), (std::vector<std::string>{"3", "7", "0"}));
    EXPECT_EQ(*table.GetColume("3"), (VendingMachineItem{3, 0, "Coin", "1", "Skin, with comma", "Ball_A"}));
    EXPECT_EQ(*table.GetColume("7"), (VendingMachineItem{7, 2147483647, "", "2", "say \"hi\"", longName}));
    // Two characters of three UTF-8 bytes each must come through unchanged.
    EXPECT_EQ(table.GetColume("0")->UIName, "\xE5\xBD\xA9\xE7\x90\x83");

    const auto basic = tools::TableBuilder::Build(Schema("BasicConfig"), "Id,Param\nid,value\nkey,\n-4,x y\n",
                                                  "BasicConfig.csv");
    ASSERT_TRUE(basic.has_value());
    const BasicConfig basicTable = BasicConfig::Create(tools::TableWriter::Write(*basic), true);
    // A negative id is accepted in this table, while SkinId has a least value of 0. The key is the
    // decimal text with its sign.
    EXPECT_EQ(*basicTable.GetColume("-4"), (BasicConfigItem{-4, "x y"}));
}

TEST(TableGen, SourceMistakesAreReportedWithTheirLine) {
    struct Case {
        std::string name;
        std::string csv;
        std::string message;
    };
    const std::string header(kSkinHeader);
    const std::vector<Case> cases{
        {"renamed column", "SkinId,Cost,UnlockType,Tab,UIName,Mat\n,,,,,\nkey,,,,,\n",
         "line 1: column 2 is named \"Cost\" but the game reads \"Price\" there"},
        {"missing column", "SkinId,Price\n,\nkey,\n", "line 1: 2 cells where the table has 6 columns"},
        {"key not flagged", "SkinId,Price,UnlockType,Tab,UIName,Mat\n,,,,,\n,,,,,\n",
         "line 3: the flag of column \"SkinId\" must be \"key\", not \"\""},
        {"flag on another column", "SkinId,Price,UnlockType,Tab,UIName,Mat\n,,,,,\nkey,key,,,,\n",
         "the flag of column \"Price\" must be \"\", not \"key\""},
        {"header only two rows", "SkinId,Price,UnlockType,Tab,UIName,Mat\n,,,,,\n",
         "three header rows are needed"},
        {"not a number", header + "1,12a,Coin,1,S,M\n",
         "line 4: \"12a\" in column \"Price\" is not a 32-bit whole number"},
        {"number too big", header + "3000000000,1,Coin,1,S,M\n", "\"3000000000\" in column \"SkinId\""},
        {"empty number", header + ",1,Coin,1,S,M\n", "\"\" in column \"SkinId\" is not"},
        {"negative price", header + "1,-5,Coin,1,S,M\n", "-5 in column \"Price\" is below its least value 0"},
        {"negative skin id", header + "-1,5,Coin,1,S,M\n",
         "-1 in column \"SkinId\" is below its least value 0"},
        {"empty material", header + "1,5,Coin,1,S,\n", "line 4: column \"Mat\" may not be empty"},
        {"row too short", header + "1,5,Coin,1,S\n", "line 4: 5 cells where the table has 6 columns"},
        {"repeated key", header + "1,5,Coin,1,S,M\n2,5,Coin,1,S,M\n1,6,Coin,2,T,N\n",
         "line 6: key 1 is already used on line 4"},
        {"not UTF-8", header + "1,5,Coin,1,S\xFF,M\n", "column \"UIName\" holds bytes that are not UTF-8"},
        {"open quote", header + "1,5,\"Coin,1,S,M\n", "a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(tools::TableBuilder::Build(Schema("VendingMachine"), c.csv, "skins.csv").has_value())
            << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "skins.csv line ")) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message)) << c.name;
    }
}

// The tables the build wrote into its streaming-assets folder, as the game will read them.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        BasicConfigMgr::Reset();
        VendingMachineMgr::Reset();
    }
    // Clears the managers again so that the shipped rows do not stay behind for later tests in the
    // same process.
    void TearDown() override { SetUp(); }

    static std::vector<std::uint8_t> Read(std::string_view table) {
        const auto bytes =
            FileHelper::ReadBytes(std::string(MARBLEMOB_BUILT_TABLES) + "/" + std::string(table) + ".bytes");
        // If ReadBytes gives nothing, the result is an empty file. Loading that logs an error, so
        // a missing table shows up in the checks of the calling test.
        return bytes.value_or(std::vector<std::uint8_t>{});
    }
};

TEST_F(ShippedTables, BasicConfigRowOneHoldsAPositiveCoinDivisor) {
    LogCapture capture;
    BasicConfigMgr::InitData(Read("BasicConfig"));
    const auto row = BasicConfigMgr::GetDataItemById("1");
    ASSERT_TRUE(row.has_value());
    int divisor = 0;
    const auto [end, error] =
        std::from_chars(row->Param.data(), row->Param.data() + row->Param.size(), divisor);
    // from_chars stops without an error at the first character it can't use, so "10x" would give
    // 10. Comparing end with the end of the text rejects such a value.
    EXPECT_TRUE(error == std::errc() && end == row->Param.data() + row->Param.size()) << row->Param;
    EXPECT_GT(divisor, 0);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ShippedTables, CatalogueFillsBothTabsWithDistinctSkins) {
    LogCapture capture;
    VendingMachineMgr::InitData(Read("VendingMachine"));
    // Only warnings and errors are counted, because loading the skins also writes a summary at
    // Info level.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    const auto& keys = VendingMachineMgr::GetAllKeys();
    EXPECT_GE(keys.size(), 12U);
    EXPECT_FALSE(VendingMachineMgr::GetItemsByTab(1).empty());
    EXPECT_FALSE(VendingMachineMgr::GetItemsByTab(2).empty());

    std::set<std::string> mats;
    std::set<std::string> icons;
    std::size_t onTabs = 0;
    for (const std::string& key : keys) {
        const auto item = VendingMachineMgr::GetDataItemById(key);
        ASSERT_TRUE(item.has_value()) << key;
        EXPECT_TRUE(item->Tab == "1" || item->Tab == "2") << key;
        EXPECT_GT(item->Price, 0) << key;
        EXPECT_EQ(item->Mat.find('/'), std::string::npos) << "a material name, not a path: " << item->Mat;
        // The table stores bare names; the folder and the extension are added here to find the
        // file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(MARBLEMOB_ASSETS) / "Resources" /
                                                     "BallMats" / (item->Mat + ".mat")))
            << "every skin has its material: " << item->Mat;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(MARBLEMOB_ASSETS) / "Resources" /
                                                     "UI" / "Atlas" / "\u7403" / (item->UIName + ".png")))
            << "every skin has its icon: " << item->UIName;
        mats.insert(item->Mat);
        icons.insert(item->UIName);
        onTabs += 1;
    }
    // Sets drop repeats, so equal sizes mean that no two keys share a material or an icon. A key
    // listed twice would fail here too.
    EXPECT_EQ(mats.size(), keys.size());
    EXPECT_EQ(icons.size(), keys.size());
    // Counts filled slots rather than pages, since a last page may be partly empty: five skins on
    // a tab make two pages with eight slots, five of them filled. The total must equal the number
    // of keys walked above.
    std::size_t slots = 0;
    for (int tab : {1, 2}) {
        for (const auto& page : VendingMachineMgr::GetItemsByTab(tab)) {
            for (const auto& slot : page) {
                slots += slot ? 1U : 0U;
            }
        }
    }
    EXPECT_EQ(slots, onTabs);
}

}  // namespace
}  // namespace game
