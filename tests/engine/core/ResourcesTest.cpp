/*
 * Checks loading, caching, async completion and unloading in Resources, and that names cannot
 * reach files outside its root. Paths are refused in two ways: by their text, and by where links
 * on disk lead. Refusals return null or an empty list and log an error, which LogCapture picks up.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Must be declared before the resources, which post their async results to it.
    MainThreadQueue completions;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", completions};
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCaches) {
    auto first = resources.Load<TextAsset>("Greeting");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "hello");
    EXPECT_EQ(first->Name(), "Greeting");
    // Compares pointers, not text: a second load must hand out the same object.
    EXPECT_EQ(resources.Load<TextAsset>("Greeting"), first);
    EXPECT_EQ(resources.Load<TextAsset>("Missing"), nullptr);
}

TEST_F(ResourcesTest, LoadAllReturnsOneKindFromAFolderAndItsSubfoldersInPathOrder) {
    // The trailing slash is accepted. The order is that of the full path, so "Folder/B" comes
    // before "Folder/Sub/A" although A sorts before B.
    auto all = resources.LoadAll<TextAsset>("Folder/");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Path(), "Folder/B");
    EXPECT_EQ(all[1]->Path(), "Folder/Sub/A");
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterRunOfTheQueue) {
    std::shared_ptr<TextAsset> loaded;
    bool called = false;
    resources.LoadAsync<TextAsset>("Greeting", [&](std::shared_ptr<TextAsset> asset) {
        called = true;
        loaded = std::move(asset);
    });
    EXPECT_FALSE(called);
    completions.RunPending();
    ASSERT_TRUE(called);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Text(), "hello");
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // The first path would end up inside the root again and is still refused: a step above the
    // root is enough. Absolute paths and backslashes are refused too.
    for (const char* path :
         {"../Resources/Greeting", "Folder/../../secret", "/etc/passwd", "Folder\\B", ".."}) {
        // A new capture for each path, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture capture;
        EXPECT_EQ(resources.Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "leaves the resources root")) << path;
    }
    LogCapture capture;
    EXPECT_TRUE(resources.LoadAll<TextAsset>("../").empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "leaves the resources root"));
    // Two dots count only as a whole segment; a name that merely begins with them is allowed.
    EXPECT_TRUE(Resources::IsSafePath("a/..b/c"));
}

TEST(ResourcesLinks, ALinkOutOfTheRootIsRefusedAndOneInsideIsFollowed) {
    test::TempFolder temp;
    std::filesystem::create_directories(temp / "Resources/Sub");
    std::ofstream(temp / "secret.txt") << "outside";
    std::ofstream(temp / "Resources/Sub/Real.txt") << "inside";
    // A relative link target is resolved from the link's own folder, so two steps up from
    // Resources/Sub reach the temporary folder that holds secret.txt.
    std::filesystem::create_symlink("../../secret.txt", temp / "Resources/Sub/Escape.txt");
    std::filesystem::create_symlink("Real.txt", temp / "Resources/Sub/Alias.txt");
    // Makes "Up/secret" name the same outside file through a linked folder. Neither path contains
    // dots, so the text check cannot catch them.
    std::filesystem::create_directory_symlink(temp.Path(), temp / "Resources/Up");
    MainThreadQueue completions;
    Resources resources(temp / "Resources", completions);

    LogCapture capture;
    EXPECT_EQ(resources.Load<TextAsset>("Sub/Escape"), nullptr);
    EXPECT_EQ(resources.Load<TextAsset>("Up/secret"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside the resources root"));
    auto alias = resources.Load<TextAsset>("Sub/Alias");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->Text(), "inside");
}

TEST_F(ResourcesTest, RefusedNamesCannotForgeALogLine) {
    LogCapture capture;
    EXPECT_EQ(resources.Load<TextAsset>("../x\nERROR forged line"), nullptr);
    EXPECT_TRUE(resources.LoadAll<TextAsset>("../\r\nERROR another").empty());
    ASSERT_EQ(capture.Count(LogLevel::Error), 2);
    for (const auto& entry : capture.Entries()) {
        EXPECT_EQ(entry.text.find_first_of("\r\n"), std::string::npos) << entry.text;
    }
    // The line break is written out as \x0A, so the refused name stays on one log line and remains
    // readable.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "../x\\x0AERROR forged line"));
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNothingHolds) {
    // This pointer keeps its asset in use. The result of the next load is dropped at once, leaving
    // the cache as its sole holder, so one of the two entries goes.
    auto kept = resources.Load<TextAsset>("Greeting");
    (void)resources.Load<TextAsset>("Folder/B");
    EXPECT_EQ(resources.CachedCount(), 2u);
    EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(resources.CachedCount(), 1u);
    EXPECT_EQ(resources.Load<TextAsset>("Greeting"), kept);
}

}  // namespace
}  // namespace engine
