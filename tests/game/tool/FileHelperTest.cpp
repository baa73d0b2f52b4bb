/*
 * Works on real files under a temporary folder and checks both what FileHelper returns and what it
 * logs. Two kinds of failure are kept apart: an empty path gives a warning, while a missing file,
 * a folder that is not there or JSON of the wrong shape gives an error. Tests often write with one
 * method and read with another, so a change to one side shows up in the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "game/tool/FileHelper.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

class FileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // A random name, so runs at the same time do not share a folder that TearDown deletes.
        _root = fs::temp_directory_path() / ("marblemob-filehelper-" + std::to_string(seed()));
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // The path must not begin with a slash: joining an absolute path would drop the root and leave
    // the temporary folder.
    [[nodiscard]] std::string PathOf(std::string_view relative) const { return (_root / relative).string(); }

    fs::path _root;
};

TEST_F(FileHelperTest, WritesAppendsAndReadsTextLinesAndBytes) {
    // Neither folder exists yet, so WriteAllText has to create both.
    const std::string file = PathOf("deep/er/notes.txt");
    ASSERT_TRUE(FileHelper::WriteAllText(file, "one\r\ntwo\n"));
    ASSERT_TRUE(FileHelper::AppendText(file, "three\n"));
    EXPECT_EQ(FileHelper::ReadText(file), "one\r\ntwo\nthree\n");
    // Splitting drops the carriage return as well as the newline, and the newline at the end does
    // not add an empty fourth line.
    EXPECT_EQ(FileHelper::ReadAllLineText(file), (std::vector<std::string>{"one", "two", "three"}));

    // A zero byte and 0xFF would not survive handling as text that ends at a zero.
    const std::vector<std::uint8_t> bytes{0x00, 0xFF, 0x10};
    ASSERT_TRUE(FileHelper::WriteAllBytes(PathOf("bin/data.bytes"), bytes));
    EXPECT_EQ(FileHelper::ReadBytes(PathOf("bin/data.bytes")), bytes);

    // The empty line in the middle must come back as a line of its own.
    const std::vector<std::string> lines{"a", "", "c"};
    ASSERT_TRUE(FileHelper::WriteAllLines(PathOf("lines/l.txt"), lines));
    EXPECT_EQ(FileHelper::ReadAllLineText(PathOf("lines/l.txt")), lines);

    ASSERT_TRUE(FileHelper::WriteTextToPath(file, "replaced"));
    EXPECT_EQ(FileHelper::ReadText(file), "replaced");
}

TEST_F(FileHelperTest, WritingIntoAMissingFolderFailsWithoutCheckDirectory) {
    LogCapture capture;
    // WriteTextToPath does not create folders, unlike WriteAllText; the caller must have made
    // them.
    EXPECT_FALSE(FileHelper::WriteTextToPath(PathOf("absent/x.txt"), "x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "FileHelper cannot write"));
    EXPECT_FALSE(FileHelper::EnsureFlie(PathOf("absent/x.txt")));
}

TEST_F(FileHelperTest, EmptyPathsWarnAndDoNothing) {
    // Each call is reduced to a bool, so functions that return an optional fit in the same table
    // as those that return success.
    struct Case {
        std::string_view message;
        std::function<bool()> call;
    };
    const std::vector<Case> cases{
        {"Filepath is null!", [] { return FileHelper::WriteTextToPath("", "x"); }},
        {"Filepath is null!", [] { return FileHelper::AppendText("", "x"); }},
        {"Filepath is null or empty!",
         [] { return FileHelper::WriteAllBytesToPath("", std::span<const std::uint8_t>{}); }},
        {"Filepath is null!", [] { return FileHelper::ReadText("").has_value(); }},
        {"Filepath is null!", [] { return FileHelper::ReadAllLineText("").has_value(); }},
        {"Filepath is null!", [] { return FileHelper::ReadBytes("").has_value(); }},
        {"dirPath is null!", [] { return FileHelper::ClearDir(""); }},
        {"filePath is null!", [] { return FileHelper::DeleteFile(""); }},
        {"dirPath is null!", [] { return FileHelper::EnsureDir(""); }},
        {"Filepath is null!", [] { return FileHelper::GetObjData("").has_value(); }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the warning of an earlier call cannot satisfy a later
        // check.
        LogCapture capture;
        EXPECT_FALSE(c.call()) << c.message;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.message)) << c.message;
    }
    LogCapture capture;
    // No data at all is an error, told apart from an empty span, and must not leave an empty file
    // behind.
    EXPECT_FALSE(FileHelper::WriteAllBytesToPath(PathOf("x.bytes"), std::nullopt));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "WriteAllBytesToPath data can not be null!"));
    EXPECT_FALSE(fs::exists(PathOf("x.bytes")));
}

TEST_F(FileHelperTest, MissingFilesReadAsNoneWithAnError) {
    LogCapture capture;
    EXPECT_FALSE(FileHelper::ReadText(PathOf("missing.txt")).has_value());
    EXPECT_FALSE(FileHelper::ReadBytes(PathOf("missing.txt")).has_value());
    // On Linux a folder can be opened for reading and fails only when read, so it is a case apart
    // from a missing file.
    EXPECT_FALSE(FileHelper::ReadText(_root.string()).has_value()) << "a folder is not a file";
    // One error for each of the three reads.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
}

TEST_F(FileHelperTest, FoldersAndFilesAreCreatedCheckedAndDeleted) {
    ASSERT_TRUE(FileHelper::EnsureDir(PathOf("a/b/c")));
    EXPECT_TRUE(fs::is_directory(PathOf("a/b/c")));
    ASSERT_TRUE(FileHelper::WriteAllText(PathOf("a/b/c/f.txt"), "x"));
    EXPECT_TRUE(FileHelper::EnsureFlie(PathOf("a/b/c/f.txt")));
    // The path exists, but a folder does not count as a file.
    EXPECT_FALSE(FileHelper::EnsureFlie(PathOf("a/b")));

    // Success here means only that no file is left at the path, not that something was deleted.
    EXPECT_TRUE(FileHelper::DeleteFile(PathOf("a/b")));
    EXPECT_TRUE(fs::is_directory(PathOf("a/b"))) << "DeleteFile leaves folders alone";
    EXPECT_TRUE(FileHelper::DeleteFile(PathOf("a/b/c/f.txt")));
    EXPECT_FALSE(fs::exists(PathOf("a/b/c/f.txt")));

    ASSERT_TRUE(FileHelper::WriteAllText(PathOf("a/b/c/g.txt"), "x"));
    EXPECT_TRUE(FileHelper::ClearDir(PathOf("a")));
    // ClearDir removes the folder itself along with what it held.
    EXPECT_FALSE(fs::exists(PathOf("a")));
    EXPECT_TRUE(FileHelper::ClearDir(PathOf("a"))) << "an absent folder is already clear";
    // Creates the folders above the last part of the path, which is taken as a file name.
    EXPECT_TRUE(FileHelper::CheckDirectory(PathOf("made/for/file.txt")));
    EXPECT_TRUE(fs::is_directory(PathOf("made/for")));
}

TEST_F(FileHelperTest, JsonIsSavedAppendedAndLoadedByShape) {
    const nlohmann::json list = nlohmann::json::array({{{"SkinID", 3}, {"State", 2}}, {{"SkinID", 5}}});
    ASSERT_TRUE(FileHelper::SaveData(PathOf("list.json"), list));
    // Compact output, with keys in sorted order because the JSON library keeps objects sorted by
    // key.
    EXPECT_EQ(FileHelper::ReadText(PathOf("list.json")), R"([{"SkinID":3,"State":2},{"SkinID":5}])");
    const auto objects = FileHelper::GetObjData(PathOf("list.json"));
    ASSERT_TRUE(objects.has_value());
    EXPECT_EQ(*objects, (std::vector<nlohmann::json>{list[0], list[1]}));

    ASSERT_TRUE(FileHelper::SaveData(PathOf("named.json"), {{"Level", 4}, {"Name", "x"}}));
    // GetListData reads one JSON object as values by name, while GetObjData above reads a list of
    // objects.
    const auto named = FileHelper::GetListData(PathOf("named.json"));
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->at("Level"), 4);
    EXPECT_EQ(named->at("Name"), "x");

    ASSERT_TRUE(FileHelper::SaveData(PathOf("null.json"), nullptr));
    // A null value is saved as empty text, not as the word null.
    EXPECT_EQ(FileHelper::ReadText(PathOf("null.json")), "");

    LogCapture capture;
    ASSERT_TRUE(FileHelper::AppedData(PathOf("log.json"), {{"a", 1}}));
    ASSERT_TRUE(FileHelper::AppedData(PathOf("log.json"), {1, 2}));
    // Records are joined with no separator, so a file appended to twice is no longer one JSON
    // document.
    EXPECT_EQ(FileHelper::ReadText(PathOf("log.json")), R"({"a":1}[1,2])");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "AppedData type: object"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "AppedData type: array"));
}

TEST_F(FileHelperTest, JsonOfTheWrongShapeIsReported) {
    ASSERT_TRUE(FileHelper::WriteAllText(PathOf("bad.json"), "{not json"));
    ASSERT_TRUE(FileHelper::WriteAllText(PathOf("numbers.json"), "[1,2]"));
    ASSERT_TRUE(FileHelper::WriteAllText(PathOf("object.json"), R"({"a":1})"));
    // One capture serves all four reads, which works because each failure has a message of its
    // own.
    LogCapture capture;
    EXPECT_FALSE(FileHelper::GetObjData(PathOf("bad.json")).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not valid JSON"));
    // The outer list is right here; its elements are what is refused.
    EXPECT_FALSE(FileHelper::GetObjData(PathOf("numbers.json")).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "a list element that is not an object"));
    EXPECT_FALSE(FileHelper::GetObjData(PathOf("object.json")).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "does not hold a JSON list"));
    // The same file is refused for another reason here, because GetListData wants an object at the
    // top.
    EXPECT_FALSE(FileHelper::GetListData(PathOf("numbers.json")).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "does not hold a JSON object"));
}

// Uses no fixture because only the text of the path is examined. Everything after the last slash
// is cut off and the last folder of the rest is the answer, so "UI/Atlas/" gives Atlas, while
// "/ball.png" has only the root left and gives nothing.
TEST(FileHelperPaths, DirNameIsTheLastFolderOfTheDirectoryPart) {
    const std::vector<std::pair<std::string_view, std::string>> cases{
        {"Assets/UI/Atlas/ball.png", "Atlas"},
        {"Atlas/ball.png", "Atlas"},
        {"ball.png", ""},
        {"UI/Atlas/", "Atlas"},
        {"/ball.png", ""},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(FileHelper::GetDirNameByAssetPath(path), folder) << path;
    }
    // Created after the table has run, so the error can only come from the empty path.
    LogCapture capture;
    EXPECT_EQ(FileHelper::GetDirNameByAssetPath(""), "");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "FileHelper GetDirNameByAssetPath assetPath is null or empty! "));
}

}  // namespace
}  // namespace game
