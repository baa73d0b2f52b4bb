/*
 * Builds table files in memory, loads them with Create and checks the resulting table and the log.
 * TableBytes gives well-formed bytes; the failure cases cut or patch them, or start from a bare
 * Header. GetKeyList shows one key per row in file order, GetDataDic the rows under distinct keys,
 * and GetColume looks up one key. A LogCapture has to exist before the call whose messages a test
 * examines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/BasicConfig.h"
#include "game/data/VendingMachine.h"
#include "tests/game/data/TableBytes.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::Skin;
using testing::TableBytes;

TEST(ConfigTable, ParsesRowsUnderDecimalKeysInFileOrder) {
    const std::vector<VendingMachineItem> rows{Skin(5, "1"), Skin(1, "2"), Skin(30, "1")};
    const auto bytes = TableBytes(testing::VendingMachineColumns(), rows);

    LogCapture capture;
    const VendingMachine table = VendingMachine::Create(bytes, true);
    // Keys keep the order of the file: sorting would give 1, 5, 30.
    EXPECT_EQ(table.GetKeyList(), (std::vector<std::string>{"5", "1", "30"}));
    EXPECT_EQ(table.GetDataDic().size(), 3U);
    for (const VendingMachineItem& row : rows) {
        const VendingMachineItem* found = table.GetColume(std::to_string(row.SkinId));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, row);
    }
    EXPECT_TRUE(capture.Entries().empty());
}

// The bytes hold one good row, so the empty key list comes from the false argument and not from a
// failed parse.
TEST(ConfigTable, CreateWithoutInitIgnoresTheBytes) {
    const auto bytes = TableBytes(testing::BasicConfigColumns(), std::vector<BasicConfigItem>{{1, "10"}});
    EXPECT_TRUE(BasicConfig::Create(bytes, false).GetKeyList().empty());
}

// Each header column that is both named as the key column and flagged exactly "key" adds one part
// to the key, and parts are joined with "+". Id 7 under two such columns gives "7+7"; with no such
// column the row is stored under an empty key.
TEST(ConfigTable, KeyJoinsEveryKeyFlaggedColumnNamedAsTheKeyColumn) {
    struct Case {
        std::string name;
        std::vector<tools::TableColumn> columns;
        std::string key;
    };
    const std::vector<Case> cases{
        {"usual", testing::BasicConfigColumns(), "7"},
        {"key column twice", {{"Id", "", "key"}, {"Id", "", "key"}}, "7+7"},
        {"key column not flagged", {{"Id", "", ""}, {"Param", "", ""}}, ""},
        {"other column flagged", {{"Id", "", ""}, {"Param", "", "key"}}, ""},
        {"flag is case-sensitive", {{"Id", "", "Key"}, {"Param", "", ""}}, ""},
        {"no columns", {}, ""},
    };
    for (const Case& c : cases) {
        const auto bytes = TableBytes(c.columns, std::vector<BasicConfigItem>{{7, "seven"}});
        const BasicConfig table = BasicConfig::Create(bytes, true);
        EXPECT_EQ(table.GetKeyList(), std::vector<std::string>{c.key}) << c.name;
        // The header decides only the key. Cells are read by the fixed layout of Id then Param, so
        // "seven" arrives even when the header lists no columns.
        const BasicConfigItem* row = table.GetColume(c.key);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->Param, "seven") << c.name;
    }
}

// The key list grows with each row, the stored rows only with each new key: ids 1, 2, 1 give three
// list entries but two rows. Code that walks the key list meets the first row of key 1 twice.
TEST(ConfigTable, RepeatedKeyKeepsTheFirstRowAndListsTheKeyTwice) {
    const std::vector<BasicConfigItem> rows{{1, "first"}, {2, "other"}, {1, "second"}};
    LogCapture capture;
    const BasicConfig table = BasicConfig::Create(TableBytes(testing::BasicConfigColumns(), rows), true);
    EXPECT_EQ(table.GetKeyList(), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(table.GetDataDic().size(), 2U);
    EXPECT_EQ(table.GetColume("1")->Param, "first");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "error when loading table : BasicConfig, colName : 1"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "row 3 repeats the key \"1\""));
}

TEST(ConfigTable, AbsentKeyIsReportedAndGivesNull) {
    const BasicConfig table = BasicConfig::Create(
        TableBytes(testing::BasicConfigColumns(), std::vector<BasicConfigItem>{{1, "x"}}), true);
    LogCapture capture;
    EXPECT_EQ(table.GetColume("9"), nullptr);
    EXPECT_EQ(table.GetColume(" 1"), nullptr) << "the table itself matches keys exactly";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "fail to get data from BasicConfig , the key = 9!!"));
    const VendingMachine empty = VendingMachine::Create({}, false);
    EXPECT_EQ(empty.GetColume("3"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "fail to get data from VendingMachine , the key = 3!!"));
}

TEST(ConfigTable, ZeroRowsGiveAnEmptyTableWithoutErrors) {
    LogCapture capture;
    const VendingMachine table = VendingMachine::Create(
        TableBytes(testing::VendingMachineColumns(), std::vector<VendingMachineItem>{}), true);
    EXPECT_TRUE(table.GetKeyList().empty());
    EXPECT_TRUE(table.GetDataDic().empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(ConfigTable, TrailingBytesAreIgnoredWithAWarning) {
    auto bytes = TableBytes(testing::BasicConfigColumns(), std::vector<BasicConfigItem>{{1, "x"}});
    // The row count, not the end of the bytes, decides where reading stops, so these two bytes
    // cost a warning and no rows.
    bytes.push_back(0x00);
    bytes.push_back(0x01);
    LogCapture capture;
    const BasicConfig table = BasicConfig::Create(bytes, true);
    EXPECT_EQ(table.GetKeyList(), std::vector<std::string>{"1"});
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "table BasicConfig: 2 bytes after the last row are ignored"));
}

// Writes only the label and the two counts: 1 length byte, 14 letters and two 4-byte numbers, 23
// bytes in all. The counts are free to be negative or far too large.
std::vector<std::uint8_t> Header(std::int32_t rowCount, std::int32_t columnCount) {
    tools::BinaryWriter writer;
    writer.WriteString("VendingMachine");
    writer.WriteInt32(rowCount);
    writer.WriteInt32(columnCount);
    return writer.TakeBytes();
}

TEST(ConfigTable, BadBytesAreReportedAndGiveAnEmptyTable) {
    const auto valid = TableBytes(testing::VendingMachineColumns(), std::vector{Skin(1, "1"), Skin(2, "2")});
    auto cutInRow = valid;
    // This leaves half of "Ball_2", so row 1 reads whole and row 2 fails.
    cutInRow.resize(valid.size() - 3);
    auto hugeCell = valid;
    // The last cell's length prefix ("Ball_2", 6 bytes) claims far more than the file holds.
    hugeCell[valid.size() - 7] = 0xF0;
    // The new bytes go between the changed prefix and the six letters. A set top bit means that
    // another length byte follows, so 0xF0 0xFF 0x01 reads as 112 + 16256 + 16384 = 32752.
    hugeCell.insert(hugeCell.end() - 6, {0xFF, 0x01});
    const auto noCounts = Header(1, 0);
    auto overlong = Header(1, 0);
    // These are SkinId 1 and Price 2, so the next thing read is the length of UnlockType. With the
    // seven bytes added below, the row has 15 bytes and passes the minimum of 12 that the row
    // count is checked against.
    overlong.insert(overlong.end(), {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00});
    overlong.insert(overlong.end(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00});

    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // The smallest row is 12 bytes: two 4-byte numbers and four empty texts of one length byte
    // each. That makes 12000000000 bytes for 1'000'000'000 rows, a product too big for 32 bits.
    const std::vector<Case> cases{
        {"empty file", {}, "inside the length prefix of the text at byte 0"},
        {"cut label", {0x0E, 'V', 'e'}, "claims 14 bytes but only 2 remain"},
        {"cut row count", std::vector(noCounts.begin(), noCounts.begin() + 17),
         "the bytes end at 17 inside a 4-byte number that starts at byte 15"},
        {"negative rows", Header(-1, 0), "the row count is negative (-1)"},
        {"negative columns", Header(0, -5), "the column count is negative (-5)"},
        {"rows beyond the file", Header(1'000'000'000, 0),
         "1000000000 rows need at least 12000000000 bytes but only 0 remain"},
        {"columns beyond the file", Header(0, 0x7FFFFFFF), "2147483647 columns need at least"},
        {"file ends in a row", cutInRow, "row 2 of 2: "},
        {"cell length past the end", hugeCell, "row 2 of 2: the text at byte"},
        {"over-long length prefix", overlong, "longer than 5 bytes"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        const VendingMachine table = VendingMachine::Create(c.bytes, true);
        // Loading is all or nothing: where row 1 was good and row 2 is cut, row 1 is not kept
        // either.
        EXPECT_TRUE(table.GetKeyList().empty()) << c.name;
        EXPECT_TRUE(table.GetDataDic().empty()) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "error when loading table : VendingMachine, "))
            << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason)) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "; the table is left empty")) << c.name;
    }
}

TEST(ConfigTable, EveryTruncationOfAValidFileGivesAnEmptyTable) {
    const auto valid = TableBytes(testing::VendingMachineColumns(), std::vector{Skin(1, "1"), Skin(2, "2")});
    // Stops one byte short of the full size, since the whole file is valid. Each shorter piece,
    // the empty one included, must log exactly one error.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        LogCapture capture;
        const VendingMachine table = VendingMachine::Create(std::span(valid).first(size), true);
        EXPECT_TRUE(table.GetKeyList().empty()) << size;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << size;
    }
}

}  // namespace
}  // namespace game
