#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    MainThreadQueue completions;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", completions};
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCaches) {
    auto first = resources.Load<TextAsset>("Greeting");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "hello");
    EXPECT_EQ(first->Name(), "Greeting");
    EXPECT_EQ(resources.Load<TextAsset>("Greeting"), first);
    EXPECT_EQ(resources.Load<TextAsset>("Missing"), nullptr);
}

TEST_F(ResourcesTest, LoadAllReturnsOneKindFromAFolderAndItsSubfoldersInPathOrder) {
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
    for (const char* path : {"../Resources/Greeting", "Folder/../../secret", "/etc/passwd", "Folder\\B", ".."}) {
        LogCapture capture;
        EXPECT_EQ(resources.Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "leaves the resources root")) << path;
    }
    LogCapture capture;
    EXPECT_TRUE(resources.LoadAll<TextAsset>("../").empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "leaves the resources root"));
    EXPECT_TRUE(Resources::IsSafePath("a/..b/c"));
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNothingHolds) {
    auto kept = resources.Load<TextAsset>("Greeting");
    (void)resources.Load<TextAsset>("Folder/B");
    EXPECT_EQ(resources.CachedCount(), 2u);
    EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(resources.CachedCount(), 1u);
    EXPECT_EQ(resources.Load<TextAsset>("Greeting"), kept);
}

}  // namespace
}  // namespace engine
