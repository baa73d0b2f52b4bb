/*
 * Checks that a build list keeps the order of its file, derives scene names from the paths, and is
 * refused as a whole when one entry is bad. Load takes a file path, Parse takes text plus the name
 * that error lines start with. Both give an empty optional on refusal, so each refusal is paired
 * with a captured log line that says why.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/BuildList.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(BuildList, ReadsTheScenesInOrderAndNamesThemAfterTheirFiles) {
    LogCapture capture;
    auto list = BuildList::Load(std::string(MARBLEMOB_TEST_ASSETS) + "/Scenes/BuildList.json");
    ASSERT_TRUE(list.has_value());
    EXPECT_THAT(list->Paths(), ElementsAre("Main.scene.json", "Levels/Level1.scene.json", "Odd.json"));
    EXPECT_EQ(list->NameOf(0), "Main");
    EXPECT_EQ(list->NameOf(1), "Level1");
    EXPECT_EQ(list->NameOf(2), "Odd");
    // Three entries make 0 to 2 the valid indices; 3 is one past the end, and a negative index is
    // answered with false.
    EXPECT_TRUE(list->Contains(2));
    EXPECT_FALSE(list->Contains(3));
    EXPECT_FALSE(list->Contains(-1));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

struct BadList {
    const char* label;
    const char* text;
    const char* fragment;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadList;
// a failing row is then shown by its label.
void PrintTo(const BadList& row, std::ostream* out) {
    *out << row.label;
}

class BuildListRefusal : public testing::TestWithParam<BadList> {};

TEST_P(BuildListRefusal, RefusesTheWholeListWithAnErrorLine) {
    LogCapture capture;
    EXPECT_FALSE(BuildList::Parse(GetParam().text, "BuildList.json").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("BuildList.json: ") + GetParam().fragment))
        << (capture.Entries().empty() ? "no error line" : capture.Entries().front().text);
}

// A ".." segment is refused anywhere in a path, not just at its start. One good entry does not
// save a list: in "EntryNotText" scene 0 is fine and scene 1 still refuses everything.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, BuildListRefusal,
    testing::Values(
        BadList{"InvalidJson", R"({"scenes": [)", "invalid JSON"},
        BadList{"RootIsAnArray", R"(["Main.scene.json"])", "expected {\"scenes\""},
        BadList{"ScenesMissing", R"({"levels": []})", "expected {\"scenes\""},
        BadList{"ScenesNotAnArray", R"({"scenes": "Main.scene.json"})", "expected {\"scenes\""},
        BadList{"EntryNotText", R"({"scenes": ["Main.scene.json", 3]})", "scene 1 is not a text"},
        BadList{"ParentSegment", R"({"scenes": ["../Main.scene.json"]})", "scene 0 ('../Main.scene.json')"},
        BadList{"HiddenParentSegment", R"({"scenes": ["A.scene.json", "Levels/../../x.scene.json"]})",
                "scene 1 ('Levels/../../x.scene.json') is not a plain path"},
        BadList{"Absolute", R"({"scenes": ["/etc/passwd"]})", "scene 0 ('/etc/passwd')"},
        BadList{"Backslash", R"({"scenes": ["Levels\\L1.scene.json"]})", "scene 0"},
        BadList{"Empty", R"({"scenes": [""]})", "scene 0 ('')"}),
    [](const testing::TestParamInfo<BadList>& row) { return std::string(row.param.label); });

TEST(BuildList, AMissingFileIsAnErrorNotAnEmptyGame) {
    LogCapture capture;
    EXPECT_FALSE(BuildList::Load(std::string(MARBLEMOB_TEST_ASSETS) + "/Scenes/NoSuchList.json").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuchList.json: cannot read the build list"));
}

}  // namespace
}  // namespace engine
