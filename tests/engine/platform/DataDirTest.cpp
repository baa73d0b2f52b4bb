/*
 * Checks how DataDir chooses, creates and reports the folders for data and logs. A test builds a
 * fixed Environment from a map, so the real variables play no part, and points it at paths inside
 * a temporary folder. The choice runs from an explicit folder through the XDG variable to HOME,
 * and a relative XDG value is skipped. Failure gives an empty result and an error in the log,
 * which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"

namespace engine {
namespace {

using std::filesystem::path;

// A null xdgDataHome leaves the variable unset. A leading '!' is dropped and the rest used as it
// stands, so "!relative/dir" sets a relative path where "xdg" becomes an absolute one.
struct ChoiceCase {
    const char* name;
    bool explicitFolder;
    const char* xdgDataHome;  // relative to the temporary folder unless it starts with '!'
    bool home;
    const char* expected;  // relative to the temporary folder
};

class DataDirChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DataDirChoice, PicksTheFolderInOrderAndCreatesIt) {
    const auto& param = GetParam();
    test::TempFolder temp;
    std::map<std::string, std::string, std::less<>> variables;
    if (param.xdgDataHome != nullptr) {
        std::string value = param.xdgDataHome;
        variables["XDG_DATA_HOME"] = value.starts_with('!') ? value.substr(1) : (temp / value).string();
    }
    if (param.home) {
        variables["HOME"] = (temp / "home").string();
    }
    // An empty path stands for no explicit folder. The given one has two missing levels, so the
    // parent must be created too.
    path explicitDir = param.explicitFolder ? temp / "given/deeper" : path();

    auto dataDir = DataDir::Open(explicitDir, Environment::FromMap(variables));

    ASSERT_TRUE(dataDir.has_value());
    EXPECT_EQ(dataDir->Path(), temp / param.expected);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir->Path()));
    EXPECT_EQ(dataDir->File("prefs.sqlite3"), temp / param.expected / "prefs.sqlite3");
}

// The name of each case becomes the suffix of its test, so it must be unique and hold only
// characters that GoogleTest allows in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirChoice,
    testing::Values(ChoiceCase{"ExplicitWins", true, "xdg", true, "given/deeper"},
                    ChoiceCase{"XdgBeforeHome", false, "xdg", true, "xdg/marblemob"},
                    ChoiceCase{"EmptyXdgFallsToHome", false, "!", true, "home/.local/share/marblemob"},
                    ChoiceCase{"RelativeXdgIsIgnored", false, "!relative/dir", true,
                               "home/.local/share/marblemob"},
                    ChoiceCase{"HomeAlone", false, nullptr, true, "home/.local/share/marblemob"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DataDir, LogsGoToTheStateFolderOrBesideAGivenDataFolder) {
    test::TempFolder temp;
    const auto xdg = Environment::FromMap(
        {{"XDG_STATE_HOME", (temp / "state").string()}, {"HOME", (temp / "home").string()}});
    EXPECT_EQ(DataDir::OpenState({}, xdg)->Path(), temp / "state/marblemob");
    const auto homeOnly =
        Environment::FromMap({{"XDG_STATE_HOME", "relative"}, {"HOME", (temp / "home").string()}});
    EXPECT_EQ(DataDir::OpenState({}, homeOnly)->Path(), temp / "home/.local/state/marblemob");
    // The given folder wins although XDG_STATE_HOME is set, and the logs go into its "logs"
    // subfolder without the application's name.
    EXPECT_EQ(DataDir::OpenState(temp / "given", xdg)->Path(), temp / "given/logs");
    LogCapture log;
    EXPECT_FALSE(DataDir::OpenState({}, Environment::FromMap({})).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "XDG_STATE_HOME"));
}

TEST(DataDir, NewFolderIsPrivateAndAnExistingOneIsKeptAsItIs) {
    test::TempFolder temp;
    auto created = DataDir::Open(temp / "fresh", Environment::FromMap({}));
    ASSERT_TRUE(created.has_value());
    // The mask keeps the nine permission bits and drops others, such as a set-group-ID bit
    // inherited from the parent folder.
    EXPECT_EQ(std::filesystem::status(created->Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    std::filesystem::create_directory(temp / "shared");
    std::filesystem::permissions(temp / "shared", std::filesystem::perms::all);
    { std::ofstream(temp / "shared" / "keep.txt") << "kept"; }
    // The trailing slash must not survive into the path that is compared below.
    auto existing = DataDir::Open(temp / "shared/", Environment::FromMap({}));
    ASSERT_TRUE(existing.has_value());
    EXPECT_EQ(existing->Path(), temp / "shared");
    EXPECT_EQ(std::filesystem::status(existing->Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::all);
    EXPECT_TRUE(std::filesystem::exists(temp / "shared" / "keep.txt"));
}

TEST(DataDir, RelativeExplicitFolderBecomesAbsolute) {
    test::TempFolder temp;
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    auto dataDir = DataDir::Open("rel/data", Environment::FromMap({}));
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // the rest of the process would stay in the temporary folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(dataDir.has_value());
    EXPECT_EQ(dataDir->Path(), temp / "rel/data");
}

TEST(DataDir, FolderThatCannotBeCreatedIsAClearError) {
    test::TempFolder temp;
    { std::ofstream(temp / "plain-file") << "in the way"; }
    LogCapture capture;

    // Three different failures: a parent that is a plain file, a target that is a plain file, and
    // a relative XDG_DATA_HOME with no HOME to fall back on.
    EXPECT_FALSE(DataDir::Open(temp / "plain-file/data", Environment::FromMap({})).has_value());
    EXPECT_FALSE(DataDir::Open(temp / "plain-file", Environment::FromMap({})).has_value());
    EXPECT_FALSE(DataDir::Open({}, Environment::FromMap({{"XDG_DATA_HOME", "relative"}})).has_value());

    auto entries = capture.Entries();
    // One entry for each failed call, so no failure is silent or logged twice.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "Cannot create the data folder \"" + (temp / "plain-file/data").string() + "\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "exists and is not a folder"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "neither XDG_DATA_HOME nor HOME is set"));
}

}  // namespace
}  // namespace engine
