/*
 * Checks how binary table data is decoded: little-endian 32-bit numbers and texts with a
 * variable-length size in front. Some inputs are spelled out byte by byte, others are produced by
 * the table tool's writer and read back, which ties both sides to one format. Reads share one
 * position in the bytes, so they must follow the order of writing. After a failure the reader
 * stays failed and keeps its first error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/BinaryReader.h"
#include "tools/tablegen/BinaryWriter.h"

namespace game {
namespace {

TEST(BinaryReader, ReadsLittleEndianInt32) {
    const std::vector<std::uint8_t> bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 0x12345678);
    EXPECT_EQ(reader.ReadInt32(), -1);
    EXPECT_EQ(reader.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.Remaining(), 0U);
    EXPECT_FALSE(reader.Failed());
}

// Each prefix byte carries 7 bits, lowest first, and its top bit says that another follows. 300 is
// 2 × 128 + 44, so it becomes 0x80 + 44 = 0xAC, then 0x02.
TEST(BinaryReader, LengthPrefixTakesOneByteBelow128AndTwoUpTo16383) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    const std::vector<Case> cases{
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        tools::BinaryWriter writer;
        writer.WriteString(text);
        // A number after the text shows that the reader stops exactly at the text's end; a prefix
        // read wrongly would garble the 7.
        writer.WriteInt32(7);
        const auto& bytes = writer.Bytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 4) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;

        BinaryReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), text) << c.length;
        EXPECT_EQ(reader.ReadInt32(), 7) << c.length;
    }
}

TEST(BinaryReader, BadBytesFailWithTheReasonAndPosition) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool readsText;
        std::string reason;
    };
    // The fifth prefix byte decides the sign: 0x0F fills all 32 bits and gives -1, while 0x07
    // gives the largest positive length. That length has to be compared with the bytes left
    // without overflowing.
    const std::vector<Case> cases{
        {"short number",
         {0x01, 0x02, 0x03},
         false,
         "the bytes end at 3 inside a 4-byte number that starts at byte 0"},
        {"no bytes for a text", {}, true, "the bytes end inside the length prefix of the text at byte 0"},
        {"cut prefix", {0x80}, true, "the bytes end inside the length prefix"},
        {"over-long prefix", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, true, "longer than 5 bytes"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, true, "has a negative length"},
        {"length past the end", {0x05, 'a', 'b'}, true, "claims 5 bytes but only 2 remain"},
        {"largest length", {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, true, "claims 2147483647 bytes but only 0 remain"},
    };
    for (const Case& c : cases) {
        BinaryReader reader(c.bytes);
        const bool ok = c.readsText ? reader.ReadString().has_value() : reader.ReadInt32().has_value();
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(reader.Failed()) << c.name;
        EXPECT_NE(reader.Error().find(c.reason), std::string::npos) << c.name << ": " << reader.Error();
    }
}

TEST(BinaryReader, FirstFailureSticks) {
    // The text claims 9 bytes and only 5 follow. The last four would make a valid number 1, so a
    // reader that carried on would return it.
    const std::vector<std::uint8_t> bytes{0x09, 'a', 0x01, 0x00, 0x00, 0x00};
    BinaryReader reader(bytes);
    EXPECT_FALSE(reader.ReadString().has_value());
    const std::string reason = reader.Error();
    EXPECT_FALSE(reader.ReadInt32().has_value()) << "later reads must not resume after bad bytes";
    EXPECT_FALSE(reader.SkipString());
    reader.Fail("something else");
    EXPECT_EQ(reader.Error(), reason);
}

TEST(BinaryReader, TextsThatAreNotUtf8ComeBackRepaired) {
    const std::vector<std::uint8_t> bytes{0x03, 'a', 0xFF, 'b'};
    BinaryReader reader(bytes);
    // 0xFF cannot occur in UTF-8 and becomes the three-byte replacement character. The literal is
    // split because the hex escape would otherwise take in the b as another digit.
    EXPECT_EQ(reader.ReadString(),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace game
