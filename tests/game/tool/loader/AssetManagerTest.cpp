/*
 * Checks the static loading calls of AssetManager against an engine::Resources over a folder of
 * test assets. Asynchronous requests need an enabled AssetManager component, finish while later
 * frames run and leave their asset in the loader's cache; a cached path then calls back within the
 * request. Synchronous loads return at once and leave that cache alone. Refusals and failures show
 * as a null result or a callback that does not come, plus a log line, so a LogCapture has to be in
 * place before the call.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "game/tool/loader/AssetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::LogLevel;

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterSceneAssetKinds(resources);
        // The services must point at resources before the first load, since the loader finds its
        // assets through them.
        world.GetServices().resources = &resources;
        world.CreateObject("AssetManager").AddComponent<AssetManager>();
    }
    void TearDown() override { AssetManager::Clear(); }

    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
    // Built on world.Completions(), so it is declared after world and destroyed before it.
    engine::Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources/PoolTest",
                                world.Completions()};
};

TEST_F(AssetManagerTest, AsyncLoadCompletesOnALaterFrameThenServesTheCacheAtOnce) {
    std::vector<std::string> got;
    AssetManager::LoadAssetAsync("Prefab/Objs/BlueSphere", [&](std::shared_ptr<engine::Prefab> prefab) {
        got.push_back(prefab ? prefab->Name() : "null");
    });
    EXPECT_TRUE(got.empty()) << "an uncached load does not call back within the request";
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    ASSERT_EQ(got, std::vector<std::string>{"BlueSphere"});
    EXPECT_EQ(AssetManager::CachedCount(), 1u);

    AssetManager::LoadAssetAsync("Prefab/Objs/BlueSphere", [&](std::shared_ptr<engine::Prefab> prefab) {
        got.push_back(prefab->Name());
    });
    EXPECT_EQ(got.size(), 2u) << "a cached path calls back in the same call";
}

TEST_F(AssetManagerTest, TwoLoadsOfOnePathInFlightBothCallBack) {
    int calls = 0;
    AssetManager::LoadAssetAsync("Effects/Spark", [&](std::shared_ptr<engine::Prefab>) { ++calls; });
    // Asked for while the first request is still under way, so the cache cannot answer yet. Both
    // callbacks have to be kept, giving 2 calls and not 1.
    AssetManager::LoadAssetAsync("Effects/Spark", [&](std::shared_ptr<engine::Prefab>) { ++calls; });
    for (int i = 0; i < 3; ++i) {
        loop.RunFrame(0.02f);
    }
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetManagerTest, AMissingAssetLogsOnceLoadedAndNeverCallsBack) {
    engine::LogCapture capture;
    bool called = false;
    AssetManager::LoadAssetAsync("Prefab/Objs/NoSuchThing",
                                 [&](std::shared_ptr<engine::Prefab>) { called = true; });
    // The request returns before the failure is known, so the error appears only once frames have
    // run.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    for (int i = 0; i < 3; ++i) {
        loop.RunFrame(0.02f);
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "AssetManager  DoGetAsset can not get asset for path = Prefab/Objs/NoSuchThing"));
    // A failed load leaves no entry behind, so the path does not count as cached.
    EXPECT_EQ(AssetManager::CachedCount(), 0u);
}

TEST_F(AssetManagerTest, EmptyPathsAndMissingCallbacksAreRefusedWithTheirLines) {
    engine::LogCapture capture;
    bool called = false;
    AssetManager::LoadAssetAsync("", [&](std::shared_ptr<engine::Prefab>) { called = true; });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetManager GetAssets  assetPath is null!"));
    capture.Clear();
    AssetManager::LoadAssetAsync("Effects/Spark", nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetManager GetAssets onGetAsset is null!"));
    capture.Clear();
    EXPECT_EQ(AssetManager::LoadAsset(""), nullptr);
    EXPECT_EQ(AssetManager::LoadAsset<engine::Prefab>(""), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetManager GetAssets  assetPath is null!"));
    capture.Clear();
    EXPECT_TRUE(AssetManager::LoadAllAssetsSync<engine::Prefab>("").empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetManager GetAllAssets  assetDir is null!"));
    // Gives a frame in which a callback queued by mistake would run and set called.
    loop.RunFrame(0.02f);
    EXPECT_FALSE(called);
}

TEST_F(AssetManagerTest, AThrowingCallbackIsLoggedAndTheAssetStaysCached) {
    engine::LogCapture capture;
    AssetManager::LoadAssetAsync("Effects/Spark", [](std::shared_ptr<engine::Prefab>) {
        throw std::runtime_error("callback failed");
    });
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "callback failed"));
    // The asset is stored although its callback threw, and the exception did not leave RunFrame.
    EXPECT_EQ(AssetManager::CachedCount(), 1u);

    capture.Clear();
    AssetManager::LoadAssetAsync("Effects/Spark", [](std::shared_ptr<engine::Prefab>) {
        throw std::runtime_error("cached callback failed");
    });
    // No frame is run: the path is cached, so the callback throws inside LoadAssetAsync and has to
    // be caught there.
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "cached callback failed"));
}

TEST_F(AssetManagerTest, LoadAssetPrefersTheCacheAndTheTypedFormLoadsDirectly) {
    EXPECT_EQ(AssetManager::LoadAsset("Prefab/Objs/NoSuchThing"), nullptr);
    auto direct = AssetManager::LoadAsset<engine::Prefab>("Prefab/Objs/ScoreBoard");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->Name(), "ScoreBoard");
    EXPECT_EQ(AssetManager::CachedCount(), 0u) << "synchronous loads are not cached";
    auto untyped = AssetManager::LoadAsset("Prefab/Objs/ScoreBoard");
    // The loader's own cache is empty here, so the shared object comes from a layer below it.
    EXPECT_EQ(untyped, direct);
}

TEST_F(AssetManagerTest, UntypedLoadAssetLoadsAnyKindOfAsset) {
    engine::Resources texts{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", world.Completions()};
    engine::RegisterSceneAssetKinds(texts);
    world.GetServices().resources = &texts;
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(AssetManager::LoadAsset("Greeting"));
    ASSERT_NE(text, nullptr) << "a text asset, not only a template";
    EXPECT_FALSE(text->Text().empty());
    EXPECT_NE(std::dynamic_pointer_cast<engine::Prefab>(AssetManager::LoadAsset("Prefabs/Turret")), nullptr);
    // texts ends with this test body, before TearDown, so the services go back to the fixture's
    // resources, which live on.
    world.GetServices().resources = &resources;
}

TEST_F(AssetManagerTest, LoadAllAssetsSyncTakesTheFolderWithoutItsSubfolders) {
    std::vector<std::string> names;
    for (const auto& prefab : AssetManager::LoadAllAssetsSync<engine::Prefab>("Effects/")) {
        names.push_back(prefab->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Smoke", "Spark"}));
    EXPECT_TRUE(AssetManager::LoadAllAssetsSync<engine::Prefab>("NoSuchFolder/").empty());
}

TEST_F(AssetManagerTest, ClearAssetCacheReleasesWhatOnlyTheCachesHeld) {
    // The callback keeps no reference, so after two frames the caches are the only holders and
    // clearing them can bring both counts to zero.
    AssetManager::LoadAssetAsync("Effects/Smoke", [](std::shared_ptr<engine::Prefab>) {});
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    ASSERT_EQ(AssetManager::CachedCount(), 1u);
    ASSERT_GE(resources.CachedCount(), 1u);
    AssetManager::ClearAssetCache();
    EXPECT_EQ(AssetManager::CachedCount(), 0u);
    EXPECT_EQ(resources.CachedCount(), 0u);
    EXPECT_NE(AssetManager::Instance(), nullptr);
    // ClearAssetCache leaves the loader in place, whereas Clear removes the instance as well.
    AssetManager::Clear();
    EXPECT_EQ(AssetManager::Instance(), nullptr);
}

TEST_F(AssetManagerTest, WithoutAnEnabledLoaderAnAsyncRequestIsRefused) {
    // TearDown calls Clear once more, so Clear has to bear being called with no instance left.
    AssetManager::Clear();
    engine::LogCapture capture;
    bool called = false;
    AssetManager::LoadAssetAsync("Effects/Smoke", [&](std::shared_ptr<engine::Prefab>) { called = true; });
    loop.RunFrame(0.02f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no enabled AssetManager"));
}

}  // namespace
}  // namespace game
