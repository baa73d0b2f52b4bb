/*
 * Checks SceneManager end to end: it maps build indices to scene files, loads and unloads them in
 * a World, and tells its listeners about each loaded scene. LoadScene does its work inside the
 * call, while the async requests wait for a frame of the FrameLoop and report through an
 * AsyncOperation. Failed requests must leave the loaded scenes as they were. The last test uses a
 * temporary folder, so that it can change and remove a scene file between loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace engine {
namespace {

using scene_test::JournalScope;
using scene_test::Probe;
using testing::ElementsAre;

// These are positions in the list made by TestBuildList; change both together.
constexpr int MainIndex = 0;
constexpr int LevelAIndex = 1;
constexpr int LevelBIndex = 2;
constexpr int BrokenIndex = 3;
constexpr int MissingIndex = 4;

// The paths are plain, so the optional is filled and can be dereferenced. A list may name a file
// that cannot be read: that shows up when the scene is loaded, not here.
BuildList TestBuildList() {
    return *BuildList::FromPaths({"Main.scene.json", "LevelA.scene.json", "LevelB.scene.json",
                                  "Broken.scene.json", "Missing.scene.json"});
}

// The members are declared in the order they depend on each other: the loop, the resources and the
// manager are all built from the world. The manager comes last, so it is destroyed first, while
// the world and resources still exist.
class SceneManagerTest : public testing::Test {
protected:
    void SetUp() override { scene_test::RegisterTestTypes(); }
    // Async requests make progress only when a test calls this, so a test decides exactly when
    // they are carried out and can check the state before and after.
    void Frame() { loop.RunFrame(0.02f); }

    std::vector<std::string> journal;
    JournalScope journalScope{journal};
    World world;
    FrameLoop loop{world};
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", world.Completions()};
    SceneManager scenes{world, resources, std::string(MARBLEMOB_TEST_ASSETS) + "/Scenes", TestBuildList()};
};

TEST_F(SceneManagerTest, LoadSceneNamesTheSceneAfterItsFileAndTellsTheListeners) {
    std::vector<std::string> heard;
    scenes.AddSceneLoaded([&](Scene& scene, LoadSceneMode mode) {
        heard.push_back(scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    // No mode is passed, and the listener hears "single": that is the default of LoadScene.
    Scene* main = scenes.LoadScene(MainIndex);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Name(), "Main");
    EXPECT_EQ(main->BuildIndex(), MainIndex);
    EXPECT_EQ(world.ActiveScene(), main);
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 5);
    GameObject* managers = world.Find("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(&managers->GetScene(), main);
    EXPECT_EQ(managers->GetComponent<Probe>()->label, "main");
    EXPECT_THAT(heard, ElementsAre("Main single"));
}

TEST_F(SceneManagerTest, AsyncLoadAddsTheSceneInALaterFrameAndKeepsTheActiveScene) {
    Scene* main = scenes.LoadScene(MainIndex);
    std::vector<std::string> heard;
    scenes.AddSceneLoaded([&](Scene& scene, LoadSceneMode mode) {
        heard.push_back(scene.Name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
    // Here the default is additive, the opposite of LoadScene, so Main stays loaded and stays the
    // active scene.
    auto operation = scenes.LoadSceneAsync(LevelAIndex);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(world.FindSceneByBuildIndex(LevelAIndex), nullptr) << "nothing happens inside the call";
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    Scene* level = world.FindSceneByBuildIndex(LevelAIndex);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "LevelA");
    EXPECT_EQ(world.ActiveScene(), main);
    EXPECT_NE(world.FindWithTag("Player"), nullptr);
    EXPECT_NE(world.Find("Managers"), nullptr);
    EXPECT_THAT(heard, ElementsAre("LevelA additive"));
}

TEST_F(SceneManagerTest, UnloadThenLoadCompletesUnloadThenLoadThenListeners) {
    ASSERT_NE(scenes.LoadScene(MainIndex), nullptr);
    ASSERT_NE(scenes.LoadScene(LevelAIndex, LoadSceneMode::Additive), nullptr);
    // Captured by reference in the callbacks below, so each journal line carries the number of the
    // frame in which it was written.
    int frame = 0;
    scenes.AddSceneLoaded([&](Scene& scene, LoadSceneMode) {
        journal.push_back("listener " + scene.Name() + " frame " + std::to_string(frame));
    });
    // Drops the lines written while Main and LevelA were loading, so that the expected list starts
    // with the unload.
    journal.clear();

    auto unload = scenes.UnloadSceneAsync(LevelAIndex);
    unload->OnCompleted([&](AsyncOperation& done) {
        journal.push_back("unloaded frame " + std::to_string(frame) + (done.Failed() ? " failed" : ""));
        scenes.LoadSceneAsync(LevelBIndex)->OnCompleted([&](AsyncOperation& loaded) {
            journal.push_back("loaded frame " + std::to_string(frame) + (loaded.Failed() ? " failed" : ""));
        });
    });
    // Frame 1 unloads LevelA and runs the callback, which requests LevelB; that new request is not
    // carried out until frame 2. Within frame 2 the scene wakes first, then the operation's
    // callback runs, then the listener. Frame 3 shows that nothing is repeated.
    for (frame = 1; frame <= 3; ++frame) {
        Frame();
    }
    // Only the probes that woke see OnDestroy; the hidden one never did.
    EXPECT_THAT(journal, ElementsAre("Crowd.OnDestroy", "Enemy.OnDestroy", "Enemy.OnDestroy",
                                     "unloaded frame 1", "Gate.ReadFields", "Gate.Awake", "Gate.OnEnable",
                                     "loaded frame 2", "listener LevelB frame 2"));
    EXPECT_EQ(world.FindSceneByBuildIndex(LevelAIndex), nullptr);
    EXPECT_NE(world.FindSceneByBuildIndex(LevelBIndex), nullptr);
}

TEST_F(SceneManagerTest, ReloadingAnUnloadedIndexGivesAFreshScene) {
    scenes.LoadScene(MainIndex);
    Scene* first = scenes.LoadScene(LevelAIndex, LoadSceneMode::Additive);
    ASSERT_NE(first, nullptr);
    // Copied now because the scene behind the pointer is gone after the unload. The same build
    // index must later come back with a different handle.
    const int firstHandle = first->Handle();
    Ref<GameObject> oldCrowd = world.FindWithTag("Player");
    ASSERT_TRUE(oldCrowd);
    Ref<Probe> oldProbe = oldCrowd->GetComponent<Probe>();
    // A value the file does not contain. If the reload reused the old object or wrote live values
    // back into its document, 99 would turn up instead of 5.
    oldProbe->count = 99;

    auto unload = scenes.UnloadSceneAsync(LevelAIndex);
    Frame();
    ASSERT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_FALSE(oldCrowd);
    EXPECT_FALSE(oldProbe);
    EXPECT_EQ(world.FindSceneByBuildIndex(LevelAIndex), nullptr);

    auto load = scenes.LoadSceneAsync(LevelAIndex);
    Frame();
    ASSERT_TRUE(load->IsDone());
    Scene* again = world.FindSceneByBuildIndex(LevelAIndex);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Handle(), firstHandle);
    GameObject* crowd = world.FindWithTag("Player");
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(&crowd->GetScene(), again);
    auto* probe = crowd->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 5) << "values come from the file again, not from the old copy";
    EXPECT_EQ(probe->target.Get(), world.FindWithTag("Enemy"));
    EXPECT_FALSE(oldCrowd) << "old handles stay empty";
}

TEST_F(SceneManagerTest, ABadIndexFailsWithAnErrorLine) {
    scenes.LoadScene(MainIndex);
    const std::size_t objects = world.ObjectCount();
    int heard = 0;
    scenes.AddSceneLoaded([&](Scene&, LoadSceneMode) { ++heard; });
    // The list has 5 entries, so 4 is the last valid index: -1 lies below the range, 5 is one past
    // the end and 1000 is far outside.
    for (const int index : {-1, 5, 1000}) {
        SCOPED_TRACE(index);
        LogCapture capture;
        EXPECT_EQ(scenes.LoadScene(index, LoadSceneMode::Single), nullptr);
        auto operation = scenes.LoadSceneAsync(index);
        // Even an index that can be rejected at once is reported in the next frame, so a caller
        // can handle failure and success the same way, through the operation.
        EXPECT_FALSE(operation->IsDone());
        Frame();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_TRUE(operation->Failed());
        EXPECT_THAT(operation->Error(),
                    testing::HasSubstr("no scene with build index " + std::to_string(index)));
        // One line from the direct call and one from the async request. The capture is created
        // anew for each index, so the count does not add up over the loop.
        EXPECT_EQ(capture.Count(LogLevel::Error), 2);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "the build list has 5"));
    }
    EXPECT_EQ(heard, 0);
    EXPECT_NE(world.FindSceneByBuildIndex(MainIndex), nullptr) << "a failed Single load unloads nothing";
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedFails) {
    LogCapture capture;
    auto operation = scenes.UnloadSceneAsync(LevelBIndex);
    Frame();
    EXPECT_TRUE(operation->Failed());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "cannot unload scene 2: no scene with that build index is loaded"));

    scenes.LoadScene(LevelBIndex);
    // LevelB is still loaded when both requests are made, so neither is turned down at the call.
    // They run in order within one frame: the first removes the scene, and the second finds it
    // gone. This has its own message, different from asking for a scene that was not loaded at
    // all.
    auto first = scenes.UnloadSceneAsync(LevelBIndex);
    auto second = scenes.UnloadSceneAsync(LevelBIndex);
    Frame();
    EXPECT_FALSE(first->Failed());
    EXPECT_TRUE(second->Failed()) << "the scene went before the second request's turn";
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "cannot unload scene 2: it was unloaded before its turn came"));
}

TEST_F(SceneManagerTest, AnUnusableSceneFileFailsAndLeavesNothingBehind) {
    scenes.LoadScene(MainIndex);
    const std::size_t objects = world.ObjectCount();
    const std::size_t sceneCount = world.Scenes().size();
    int heard = 0;
    scenes.AddSceneLoaded([&](Scene&, LoadSceneMode) { ++heard; });
    LogCapture capture;

    // A Single load replaces the other scenes, so the file has to prove usable before anything is
    // unloaded; otherwise a broken file would leave the game without a scene. The checks at the
    // end confirm that Main, its objects and the number of scenes are unchanged.
    EXPECT_EQ(scenes.LoadScene(BrokenIndex, LoadSceneMode::Single), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken.scene.json: invalid JSON"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "scene 3 ('Broken.scene.json') could not be loaded"));

    // Both requests are settled by the same frame, and one failing does not hold up the other.
    auto broken = scenes.LoadSceneAsync(BrokenIndex);
    auto missing = scenes.LoadSceneAsync(MissingIndex);
    Frame();
    EXPECT_TRUE(broken->Failed());
    EXPECT_TRUE(missing->Failed());
    EXPECT_THAT(missing->Error(), testing::HasSubstr("('Missing.scene.json') could not be loaded"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing.scene.json: cannot read the file"));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(world.Scenes().size(), sceneCount);
    EXPECT_NE(world.FindSceneByBuildIndex(MainIndex), nullptr);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveUnloadsAndSingleLoads) {
    scenes.LoadScene(MainIndex);
    scenes.LoadScene(LevelAIndex, LoadSceneMode::Additive);
    Ref<GameObject> crowd = world.FindWithTag("Player");
    Ref<GameObject> enemy = world.FindWithTag("Enemy");
    ASSERT_TRUE(crowd);
    world.DontDestroyOnLoad(*crowd);

    // The returned operation is dropped at once; the request is carried out all the same.
    scenes.UnloadSceneAsync(LevelAIndex);
    Frame();
    EXPECT_FALSE(enemy);
    ASSERT_TRUE(crowd);
    EXPECT_EQ(&crowd->GetScene(), &world.PersistentScene());
    EXPECT_EQ(crowd->GetTransform().ChildCount(), 2) << "its subtree went with it";
    EXPECT_EQ(crowd->GetComponent<Probe>()->target.Get(), nullptr)
        << "its reference into the unloaded scene reads empty";

    Ref<GameObject> managers = world.Find("Managers");
    // No frame is run before the checks: a direct Single load has already unloaded Main when it
    // returns, which is why the Ref to Managers is empty. Crowd now belongs to the persistent
    // scene and is spared.
    Scene* level = scenes.LoadScene(LevelBIndex, LoadSceneMode::Single);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(managers) << "Single unloads every other scene";
    EXPECT_EQ(world.FindSceneByBuildIndex(MainIndex), nullptr);
    EXPECT_TRUE(crowd);
    EXPECT_EQ(world.ActiveScene(), level);
    EXPECT_THAT(world.Scenes(), ElementsAre(level, &world.PersistentScene()));
}

TEST_F(SceneManagerTest, ListenersRunInRegistrationOrderAndMayRemoveListeners) {
    std::vector<std::string> calls;
    // Both ids are declared ahead of the listeners because the first one captures them by
    // reference. It reads third only when it is called, and by then the real id has been assigned.
    int first = 0;
    int third = 0;
    first = scenes.AddSceneLoaded([&](Scene& scene, LoadSceneMode) {
        calls.push_back("first " + scene.Name());
        scenes.RemoveSceneLoaded(first);
        scenes.RemoveSceneLoaded(third);
    });
    scenes.AddSceneLoaded([&](Scene& scene, LoadSceneMode) { calls.push_back("second " + scene.Name()); });
    third =
        scenes.AddSceneLoaded([&](Scene& scene, LoadSceneMode) { calls.push_back("third " + scene.Name()); });
    scenes.LoadScene(MainIndex);
    scenes.LoadScene(LevelBIndex, LoadSceneMode::Additive);
    // The third listener is removed while Main is being announced and does not hear even that
    // scene, so a removal takes effect within the running round. The second is still reached
    // although the first removed itself, and it alone hears LevelB.
    EXPECT_THAT(calls, ElementsAre("first Main", "second Main", "second LevelB"));
}

TEST_F(SceneManagerTest, OperationsStillPendingWhenTheManagerGoesFail) {
    // Held by a pointer so that it can be destroyed before the world, with a request still
    // waiting. The frame afterwards must not carry that request out, and the operation, which the
    // test still holds, must report failure instead of staying pending forever.
    auto manager = std::make_unique<SceneManager>(
        world, resources, std::string(MARBLEMOB_TEST_ASSETS) + "/Scenes", TestBuildList());
    auto operation = manager->LoadSceneAsync(LevelBIndex);
    manager.reset();
    Frame();
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(world.FindSceneByBuildIndex(LevelBIndex), nullptr);
}

// A scene played again is not parsed again, but a file that changed (or went) in between is read anew.
TEST(SceneManagerFiles, ASceneFileThatChangedOrWentIsReadAgain) {
    scene_test::RegisterTestTypes();
    // The process id keeps test processes that run at the same time from sharing a folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("scene-manager-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "Main.scene.json";
    std::filesystem::copy_file(std::string(MARBLEMOB_TEST_ASSETS) + "/Scenes/Main.scene.json", file);
    World world;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", world.Completions()};
    SceneManager scenes{world, resources, folder, *BuildList::FromPaths({"Main.scene.json"})};
    // Looks the object up anew on each call, because every successful Single load replaces it.
    const auto label = [&] {
        GameObject* managers = world.Find("Managers");
        return managers != nullptr ? managers->GetComponent<Probe>()->label : std::string("none");
    };
    ASSERT_NE(scenes.LoadScene(MainIndex), nullptr);
    EXPECT_EQ(label(), "main");
    ASSERT_NE(scenes.LoadScene(MainIndex), nullptr);
    EXPECT_EQ(label(), "main");

    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The quotes belong to the search, which makes it 6 characters long and keeps it from matching
    // a part of a longer text.
    text.replace(text.find("\"main\""), 6, "\"edited\"");
    const auto written = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::trunc) << text;
    // Moves the time stamp a full second past the old one. Without this, a quick rewrite could
    // keep the same time on a file system with coarse stamps, and a check by time would miss the
    // change.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
    ASSERT_NE(scenes.LoadScene(MainIndex), nullptr);
    EXPECT_EQ(label(), "edited");

    // The document was loaded successfully just before, so this shows that a remembered copy is
    // not used once its file is gone.
    std::filesystem::remove(file);
    LogCapture capture;
    EXPECT_EQ(scenes.LoadScene(MainIndex), nullptr) << "a file that went is not served from memory";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Main.scene.json: cannot read the file"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
