/*
 * Checks the text form of pointer scripts: parsing, error reports, and saving and loading files. A
 * script is taken whole or not at all, so one bad line yields no steps, and the reasons go to the
 * log, where a LogCapture picks them up. The capture has to exist before the call whose messages
 * it should hold. The file tests work in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/PointerScript.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PointerScript, ParsesStepsSkippingCommentsAndBlankLines) {
    // Mixes what a hand-edited file may hold: a Windows line end, tabs and runs of spaces between
    // fields, an indented comment, and an exponent, where 1e3 reads as 1000.
    const std::string text =
        "# recorded\n"
        "\n"
        "0 move 1.5 -2\r\n"
        "  \t 3\tdown   240 615.25\n"
        "3 up 241 616\n"
        "   # indented comment\n"
        "10 move 1e3 0";  // no final newline
    LogCapture capture;
    const auto steps = PointerScript::Parse(text, "good.txt");
    ASSERT_TRUE(steps.has_value());
    const std::vector<PointerScriptStep> expected{
        {0, {PointerEventKind::Move, {1.5f, -2.0f}}},
        {3, {PointerEventKind::Down, {240.0f, 615.25f}}},
        {3, {PointerEventKind::Up, {241.0f, 616.0f}}},
        {10, {PointerEventKind::Move, {1000.0f, 0.0f}}},
    };
    EXPECT_EQ(*steps, expected);
    // A good script must not log anything, not even for the lines it skips.
    EXPECT_TRUE(capture.Entries().empty());
}

struct BadLine {
    std::string line;
    std::string fragment;
};

class PointerScriptBadLine : public testing::TestWithParam<BadLine> {};

// Each bad line sits on line 3, after a good line, so a half-loaded script would be visible.
TEST_P(PointerScriptBadLine, IsReportedWithItsLineNumberAndRefusesTheScript) {
    const auto& c = GetParam();
    LogCapture capture;
    const auto steps = PointerScript::Parse("# header\n5 down 1 1\n" + c.line + "\n9 up 1 1\n", "bad.txt");
    EXPECT_FALSE(steps.has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "pointer script 'bad.txt' line 3: " + c.fragment))
        << "line: " << c.line;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "pointer script 'bad.txt' refused: 1 bad line"));
    // One error for the line and one for the refusal. More would mean that the good line after it
    // was blamed too.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

// The cases cover a wrong number of fields, bad frames, unknown actions, bad coordinates and
// frames that go back. The twenty-digit frame is too large for a 64-bit integer, and 1e999 is too
// large for a float, so both test overflow and not spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerScriptBadLine,
    testing::Values(BadLine{"6 down 1", "expected '<frame> down|up|move <x> <y>', got '6 down 1'"},
                    BadLine{"6 down 1 2 3", "expected '<frame> down|up|move"},
                    BadLine{"-1 down 1 2", "frame '-1' is not a whole number of 0 or more"},
                    BadLine{"6.5 down 1 2", "frame '6.5' is not a whole number"},
                    BadLine{"99999999999999999999 down 1 2", "frame '99999999999999999999' is not"},
                    BadLine{"6 tap 1 2", "unknown action 'tap' (expected down, up or move)"},
                    BadLine{"6 Down 1 2", "unknown action 'Down'"},
                    BadLine{"6 down 1x 2", "x '1x' is not a finite number"},
                    BadLine{"6 down nan 2", "x 'nan' is not a finite number"},
                    BadLine{"6 down 1 inf", "y 'inf' is not a finite number"},
                    BadLine{"6 down 1 1e999", "y '1e999' is not a finite number"},
                    BadLine{"4 move 1 2", "frame 4 comes after frame 5 of line 2; frames may not go back"}),
    [](const testing::TestParamInfo<BadLine>& row) {
        // The line itself, in the letters a test name may hold: "6 down 1x 2" -> "6_down_1x_2".
        std::string name;
        // GoogleTest wants unique names of letters, digits and underscores. A minus becomes 'm',
        // so "-1 down 1 2" is named "m1_down_1_2". Two cases that differ only in other punctuation
        // would clash.
        for (const char letter : row.param.line) {
            const bool plain = (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') ||
                               (letter >= 'A' && letter <= 'Z');
            name += plain ? letter : (letter == '-' ? 'm' : '_');
        }
        return name;
    });

TEST(PointerScript, ReportsEveryBadLineUpToALimitAndCountsThemAll) {
    std::string text = "0 down 1 1\n";
    for (int i = 0; i < 30; ++i) {
        text += "junk\n";
    }
    LogCapture capture;
    EXPECT_FALSE(PointerScript::Parse(text, "junk.txt").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 2: expected"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 21: expected"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "line 22:"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused: 30 bad lines"));
}

TEST(PointerScript, QuotesAtMostTheStartOfALongBadLine) {
    LogCapture capture;
    EXPECT_FALSE(PointerScript::Parse(std::string(500, 'z'), "long.txt").has_value());
    // Guards the access to the first entry below.
    ASSERT_FALSE(capture.Entries().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "got '" + std::string(60, 'z') + "...'"));
    // With 60 of the 500 letters quoted, the whole message has to stay short.
    EXPECT_LT(capture.Entries()[0].text.size(), 200u);
}

TEST(PointerScript, EmptyTextIsAnEmptyScript) {
    const auto steps = PointerScript::Parse("# nothing yet\n", "empty.txt");
    // An empty script has a value with no steps, unlike a refused one, which has no value.
    ASSERT_TRUE(steps.has_value());
    EXPECT_TRUE(steps->empty());
}

class PointerScriptFile : public testing::Test {
protected:
    // The folder carries the test's name, so tests of this fixture running side by side do not
    // share it. Clearing it first removes what an interrupted run may have left.
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("marblemob-pointer-script-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

TEST_F(PointerScriptFile, SavedStepsLoadBackEqual) {
    // Values such as 0.1f, a third and 123456.78f do not survive a short decimal form. They load
    // back equal only if enough digits are written.
    const std::vector<PointerScriptStep> steps{{0, {PointerEventKind::Down, {0.1f, 1.0f / 3.0f}}},
                                               {2, {PointerEventKind::Move, {-7.25f, 1e-7f}}},
                                               {2, {PointerEventKind::Up, {123456.78f, 9.0f}}}};
    const auto path = _dir / "replay.txt";
    ASSERT_TRUE(PointerScript::Save(path, steps));
    const auto loaded = PointerScript::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, steps);
}

TEST_F(PointerScriptFile, MissingFileOrFolderIsAnError) {
    LogCapture capture;
    EXPECT_FALSE(PointerScript::Load(_dir / "absent.txt").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "absent.txt' cannot be opened"));
    // A folder needs its own check, since on some platforms opening one as a file stream does not
    // fail.
    EXPECT_FALSE(PointerScript::Load(_dir).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is a folder, not a file"));
}

TEST_F(PointerScriptFile, BadFileNamesItsPathInTheError) {
    const auto path = _dir / "broken.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "0 down 1 1\n1 hover 2 2\n";
    LogCapture capture;
    EXPECT_FALSE(PointerScript::Load(path).has_value());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "pointer script '" + path.string() + "' line 2: unknown action"));
}

TEST_F(PointerScriptFile, SaveIntoAMissingFolderFails) {
    LogCapture capture;
    // Save does not create the folders on the way. The list of steps is empty, so the path alone
    // causes the failure.
    EXPECT_FALSE(PointerScript::Save(_dir / "no" / "such" / "replay.txt", {}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be written"));
}

}  // namespace
}  // namespace engine
