/*
 * Builds small folder trees around a pretend program file and checks which one ResourceRoots::Find
 * picks. An explicit folder beats the variable, and both the variable and the build-tree file beat
 * the installed copy. The environment is passed in as a map, so the variables of the machine
 * running the test don't decide the result.
 */
#include "engine/app/ResourceRoots.h"

#include "../platform/TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

/// A folder laid out as the installed game's: Scenes/BuildList.json and the rest.
void MakeGameFolder(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Scenes");
    // This one file is enough for a folder to be accepted. StreamingAssets and Icons are not
    // created, yet their paths are still reported.
    std::ofstream(root / "Scenes" / "BuildList.json") << "{}";
}

class ResourceRootsTest : public testing::Test {
protected:
    // Must stay declared before exe, whose initializer builds a path from it.
    test::TempFolder temp;
    std::filesystem::path exe = temp / "prefix/bin/marblemob";

    void SetUp() override {
        std::filesystem::create_directories(exe.parent_path());
        std::ofstream(exe) << "";
    }
};

TEST_F(ResourceRootsTest, InstalledGameIsFoundBesideTheProgramWhereverItIs) {
    MakeGameFolder(temp / "prefix/share/marblemob");
    auto roots = ResourceRoots::Find({}, exe, Environment::FromMap({}));
    ASSERT_TRUE(roots.has_value());
    EXPECT_EQ(roots->assets, temp / "prefix/share/marblemob");
    EXPECT_EQ(roots->streamingAssets, temp / "prefix/share/marblemob/StreamingAssets");
    EXPECT_EQ(roots->icons, temp / "prefix/share/marblemob/Icons");
}

TEST_F(ResourceRootsTest, BuildTreeFileWinsOverAnInstalledCopyAndReadsRelativeFolders) {
    MakeGameFolder(temp / "prefix/share/marblemob");
    MakeGameFolder(temp / "source/assets");
    // Relative entries count from the folder this file is in: from prefix/bin,
    // "../../source/assets" leads to source/assets and "icons" to prefix/bin/icons. The absolute
    // path is taken as it is.
    std::ofstream(exe.parent_path() / ResourceRoots::kBuildTreeFile)
        << R"({"assets": "../../source/assets", "streamingAssets": ")" << (temp / "gen").string()
        << R"(", "icons": "icons"})";
    auto roots = ResourceRoots::Find({}, exe, Environment::FromMap({}));
    ASSERT_TRUE(roots.has_value());
    // The path may still contain the "../.." part, and path comparison goes by its elements, so it
    // is resolved first.
    EXPECT_EQ(std::filesystem::weakly_canonical(roots->assets), temp / "source/assets");
    EXPECT_EQ(roots->streamingAssets, temp / "gen");
    EXPECT_EQ(roots->icons, temp / "prefix/bin/icons");
}

TEST_F(ResourceRootsTest, ExplicitFolderAndTheVariableOverride) {
    MakeGameFolder(temp / "prefix/share/marblemob");
    MakeGameFolder(temp / "mine");
    MakeGameFolder(temp / "env");
    const auto environment =
        Environment::FromMap({{ResourceRoots::kOverrideVariable, (temp / "env").string()}});
    EXPECT_EQ(ResourceRoots::Find(temp / "mine", exe, environment)->assets, temp / "mine");
    EXPECT_EQ(ResourceRoots::Find({}, exe, environment)->assets, temp / "env");
}

TEST_F(ResourceRootsTest, NothingFoundNamesEveryPlaceTried) {
    // The build-tree file is present but unusable and no installed copy exists yet, so the search
    // runs out of places.
    std::ofstream(exe.parent_path() / ResourceRoots::kBuildTreeFile) << "not json";
    LogCapture log;
    EXPECT_FALSE(ResourceRoots::Find({}, exe, Environment::FromMap({})).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, ResourceRoots::kBuildTreeFile));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (temp / "prefix/share/marblemob").string()));

    // A folder asked for by name that lacks the game's files is an error, not a quiet fall-back.
    MakeGameFolder(temp / "prefix/share/marblemob");
    // Without this, messages from the first search would still be in the capture when the second
    // is checked.
    log.Clear();
    EXPECT_FALSE(ResourceRoots::Find(temp / "empty", exe, Environment::FromMap({})).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder given"));
}

}  // namespace
}  // namespace engine
