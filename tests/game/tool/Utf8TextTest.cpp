/*
 * Checks UTF-8 validation and repair on well-formed, damaged and cut-off byte sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tool/Utf8Text.h"

namespace game {
namespace {

TEST(Utf8Text, IllFormedSubsequencesBecomeOneReplacementEach) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string name;
        std::string bytes;
        std::string repaired;
    };
    // A cut-off but correct beginning counts as one unit, so E2 82 gives one replacement. ED A0
    // gives one for each byte, because A0 may not follow ED, and F4 90 fails likewise.
    const std::vector<Case> cases{
        {"ascii", "abc", "abc"},
        {"two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"four-byte", "\xF0\x9F\x8E\xB1", "\xF0\x9F\x8E\xB1"},
        {"last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"stray byte",
         "a\xFF"
         "b",
         "a" + r + "b"},
        {"lone continuation", "\x80", r},
        {"overlong slash", "\xC0\xAF", r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut three-byte", "x\xE2\x82", "x" + r},
        {"cut then ascii", "\xE2\x82z", r + "z"},
    };
    for (const Case& c : cases) {
        // The expected validity is derived from the row: text is valid exactly when repairing it
        // changes nothing.
        EXPECT_EQ(Utf8Text::IsValid(c.bytes), c.bytes == c.repaired) << c.name;
        EXPECT_EQ(Utf8Text::ToValid(c.bytes), c.repaired) << c.name;
        EXPECT_TRUE(Utf8Text::IsValid(Utf8Text::ToValid(c.bytes))) << c.name;
    }
}

}  // namespace
}  // namespace game
