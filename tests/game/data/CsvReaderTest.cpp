/*
 * Feeds CSV text to CsvReader::Parse and checks the fields and line number of each record, and
 * that bad quoting gives no result but logs the file name and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/tablegen/CsvReader.h"

namespace tools {
namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(CsvReader, ReadsQuotedFieldsAndCountsLines) {
    // The byte-order mark is a literal of its own because a hex escape takes in all hex digits
    // after it, and would swallow the "a".
    const std::string text =
        "\xEF\xBB\xBF"
        "a,b,c\r\n"
        "\n"
        "\"x, y\",\"say \"\"hi\"\"\", plain \n"
        "\"two\nlines\",,last\n"
        "end";
    const auto records = CsvReader::Parse(text, "t.csv");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 4U);
    EXPECT_EQ((*records)[0].fields, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ((*records)[0].line, 1U);
    EXPECT_EQ((*records)[1].fields, (std::vector<std::string>{"x, y", "say \"hi\"", "plain"}));
    EXPECT_EQ((*records)[1].line, 3U);
    EXPECT_EQ((*records)[2].fields, (std::vector<std::string>{"two\nlines", "", "last"}));
    EXPECT_EQ((*records)[2].line, 5U);
    EXPECT_EQ((*records)[3].fields, std::vector<std::string>{"end"});
    EXPECT_EQ((*records)[3].line, 6U);
}

TEST(CsvReader, MalformedQuotingIsReportedWithItsLine) {
    LogCapture capture;
    EXPECT_FALSE(CsvReader::Parse("a,b\n\"open,c\n", "t.csv").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "t.csv line 2: a quoted field is not closed"));
    EXPECT_FALSE(CsvReader::Parse("a,b\nx,\"q\"z\n", "u.csv").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "u.csv line 2: "));
}

}  // namespace
}  // namespace tools
