/*
 * Runs the game without a window and follows GameMgr through its states: the tables are read,
 * GameStart lasts about a second, LevelStart brings in the level, and a battle ends by time. Boot
 * builds an engine over a private data folder and loads scene 0; after that nothing moves until a
 * test runs frames. Loading spreads over several frames, so tests wait for a condition and not for
 * a fixed moment. The captured log shows the order of events and how often something happened.
 */
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/tool/loader/AssetManager.h"
#include "game/tool/pool/ObjPools.h"
#include "game/tool/pool/Pools.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace game {
namespace {

// Empties what an earlier process with the same id may have left, so the caller always gets an
// existing, empty folder. Removing it afterwards is the caller's task.
std::filesystem::path FreshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() / ("marblemob-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class GameMgrTest : public ::testing::Test {
protected:
    engine::LogCapture capture;  // outlives the engine, which still logs while it goes
    std::filesystem::path dataDir = FreshFolder("gamemgr");
    std::unique_ptr<engine::Engine> engine;

    // May be called again in one test once the engine has been destroyed; the data folder is kept,
    // so the second run finds the preferences of the first. A failed ASSERT in here leaves this
    // function but not the test that called it.
    void Boot(const std::filesystem::path& assets = MARBLEMOB_ASSETS,
              const std::filesystem::path& streaming = MARBLEMOB_STREAMING_ASSETS) {
        GameDataAdapter::ResetForTests();
        StoreDataMgr::ResetForTests();
        // The types are registered before scene 0 is loaded, since loading it is what creates the
        // game's own components.
        RegisterGameTypes();
        engine::EngineConfig config;
        config.assetsRoot = assets;
        config.streamingAssetsRoot = streaming;
        config.dataDir = dataDir;
        config.headless = true;
        engine = engine::Engine::Create(std::move(config));
        ASSERT_NE(engine, nullptr);
        ASSERT_NE(engine->Scenes().LoadScene(0), nullptr);
    }
    void TearDown() override {
        // The engine goes first, while its data folder still exists; the folder is removed last.
        engine.reset();
        StoreDataMgr::ResetForTests();  // it holds the preferences of the engine that just went
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine->RunFrame(seconds);
        }
    }
    /// Runs frames until `done` holds; false after `limit` frames.
    template <class Done>
    bool RunUntil(Done done, int limit = 600) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds runs no frame at all. The default limit of 600 frames is 10 seconds of
        // game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine->RunFrame(1.0f / 60.0f);
        }
        return done();
    }
    // Follows the instance pointer without a check, so it needs a Boot that has succeeded.
    GameMgr& Mgr() { return *GameMgr::Instance(); }
    bool InState(GameState state) { return Mgr().CurGameState() == state; }
    // Counts entries of any level that contain the fragment, while LineIndex wants the whole text
    // to match.
    int LinesWith(std::string_view fragment) {
        int count = 0;
        for (const auto& entry : capture.Entries()) {
            count += entry.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Gives the first line with exactly this text, or the number of lines if there is none, so
    // that a missing line sorts behind the ones found.
    std::size_t LineIndex(std::string_view text) {
        const auto entries = capture.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].text == text) {
                return i;
            }
        }
        return entries.size();
    }
};

TEST_F(GameMgrTest, WaitsForTheTablesThenShowsLoadingForASecondThenLoadsTheFirstLevel) {
    Boot();
    Frames(1);
    EXPECT_FALSE(Mgr().CurGameState().has_value()) << "no state until every table has been read";

    ASSERT_TRUE(RunUntil([&] { return InState(GameState::GameStart); }));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "read table BasicConfig"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "read table VendingMachine"));
    // Taken on the frame where GameStart is first seen, to measure how long that state lasts.
    const double startedAt = engine->GetWorld().GetTime().GameTime();

    ASSERT_TRUE(RunUntil([&] { return InState(GameState::LevelStart); }));
    // A change of state shows between frames, so the measured second may be off by a frame; the
    // tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(engine->GetWorld().GetTime().GameTime() - startedAt, 1.0, 1.5 / 60.0);
    // Entering LevelStart only begins the load, and the level counts as loaded some frames later.
    ASSERT_TRUE(RunUntil([&] { return Mgr().LoadedLevel() == 1; }));

    auto* level = engine->GetWorld().FindSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level1");
    EXPECT_NE(engine->GetWorld().FindWithTag("Player"), nullptr);
    EXPECT_NE(engine->GetWorld().FindWithTag("Enemy"), nullptr);
    EXPECT_LT(LineIndex("GameState -> GameStart"), LineIndex("GameState -> LevelStart"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

// The main scene carries the asset loader and the pools with their bins, as the running game uses them.
TEST_F(GameMgrTest, TheMainSceneHoldsTheAssetLoaderAndThePools) {
    Boot();
    Frames(2);
    EXPECT_NE(AssetManager::Instance(), nullptr);
    for (const char* bin : {"FloatText", "Effect_Coin", "Effect_RedPacket", "Prefect"}) {
        // glm takes w first, so this is the identity rotation.
        engine::GameObject* copy = Pools::Spawn(bin, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(copy, nullptr) << bin;
        EXPECT_EQ(copy->Name(), bin);
        // Hands the copy back to its pool, so that the test leaves none in use.
        Pools::Despawn(copy);
    }
    for (const char* name : {"ObjPools", "EffectPools", "ExplosionPools"}) {
        auto* object = engine->GetWorld().Find(name);
        ASSERT_NE(object, nullptr) << name;
        // The pools have to belong to scene 0, because level scenes are unloaded at a replay and
        // would take the pools with them.
        EXPECT_EQ(&object->GetScene(), engine->GetWorld().FindSceneByBuildIndex(0)) << name;
    }
    EXPECT_EQ(ObjPools::Instance()->OriginCount, 400);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameMgrTest, SkinMaterialsAreFoundByTheirExactName) {
    Boot();
    // A lower bound, so that adding a skin material does not break the test.
    EXPECT_GE(Mgr().SkinMats().size(), 17u);
    auto red = Mgr().GetByName("Ball_Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->MaterialName(), "Ball_Red");
    // The same letters in another case find nothing: the match is case-sensitive.
    EXPECT_EQ(Mgr().GetByName("ball_red"), nullptr);
    EXPECT_EQ(Mgr().GetByName("NoSuchSkin"), nullptr);
}

TEST_F(GameMgrTest, ReplayingUnloadsTheLevelAndLoadsItAgainFresh) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Mgr().LoadedLevel() == 1; }));
    // A Ref can be asked later whether its object is still there, where a plain pointer would be
    // left dangling.
    engine::Ref<engine::GameObject> oldPlayer(engine->GetWorld().FindWithTag("Player"));
    // Both copies of the level have build index 1, so the scene's handle is what tells the new one
    // from the old.
    const int oldHandle = engine->GetWorld().FindSceneByBuildIndex(1)->Handle();

    // The game is still in LevelStart, so it first leaves that state in order to enter it again.
    Mgr().ChangeState(GameState::LevelPlaying);
    Mgr().ChangeState(GameState::LevelStart);
    // The old scene also answers to build index 1 until it is gone. Without the comparison of
    // handles the wait could end on it at once.
    ASSERT_TRUE(RunUntil([&] {
        auto* scene = engine->GetWorld().FindSceneByBuildIndex(1);
        return scene != nullptr && scene->Handle() != oldHandle && engine->GetWorld().FindWithTag("Player");
    }));
    EXPECT_FALSE(oldPlayer) << "the replayed level is a fresh copy";
    EXPECT_EQ(engine->GetWorld().Scenes().size(), 3u) << "main, one level, persistent";
    EXPECT_EQ(Mgr().LoadedLevel(), 1);
}

TEST_F(GameMgrTest, BattleEndsOnTheFirstFrameAfterEnergyTimeAndIsNotRestartedByASecondRequest) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Mgr().LoadedLevel() == 1; }));
    Mgr().ChangeState(GameState::LevelPlaying);
    Mgr().ChangeState(GameState::Battle);  // the main scene's EnergyTime is 5 s
    EXPECT_FLOAT_EQ(Mgr().BattleTime(), 5.0f);

    // Ten frames of 0.25 s bring the battle to 2.5 s. Quarters are exact in binary floating point,
    // so the sums carry no rounding error.
    Frames(10, 0.25f);
    Mgr().ChangeState(GameState::Battle);  // a second end-line contact
    // The battle now stands at 4.75 s, and the next frame brings it to 5.0 s. Had the second
    // request restarted the timer, it would last until 7.5 s.
    Frames(9, 0.25f);
    EXPECT_TRUE(InState(GameState::Battle));
    Frames(1, 0.25f);
    EXPECT_TRUE(InState(GameState::None)) << "a win can only come from the enemy from now on";
}

TEST_F(GameMgrTest, MissingTablesAreLoggedAndTheGameStartsAnyway) {
    // The folder exists but holds no files, so reading the tables fails, and the game must not
    // wait for them for good.
    const auto empty = FreshFolder("no-tables");
    Boot(MARBLEMOB_ASSETS, empty);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::GameStart); }));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Error while downloading: "));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    // TearDown removes the data folder alone, so this one is removed here.
    std::filesystem::remove_all(empty);
}

TEST_F(GameMgrTest, StartUpReadsTheStoredSkinRecordAndReportsADamagedOne) {
    struct Case {
        const char* stored;
        int selected;
        bool reported;
    };
    // In the first text the stored selection names skin 3, but skin 5 has the record in state 1
    // and wins. The second is cut short, which gives an error line and no selection.
    const Case cases[] = {
        {R"({"Datas":[{"SkinID":3,"State":2},{"SkinID":5,"State":1}],"SelectedSkin":3})", 5, false},
        {"{\"Datas\":[{\"SkinID\":", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // One capture serves all cases, so the lines of the previous one are dropped first.
        capture.Clear();
        {
            // Writes the record before any engine runs. The block closes the file again before
            // Boot opens it from the same data folder.
            engine::Preferences stored(dataDir / "prefs.sqlite3");
            ASSERT_TRUE(stored.SetString(StoreDataMgr::Key, c.stored));
        }
        Boot();
        Frames(1);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "\"StoreData\""), c.reported);
        // Read at start-up, not at this look-up: a text stored from now on is not the one in use.
        ASSERT_TRUE(engine->GetWorld().GetServices().preferences->SetString(
            StoreDataMgr::Key, R"({"Datas":[{"SkinID":9,"State":1}],"SelectedSkin":9})"));
        EXPECT_EQ(StoreDataMgr::GetSelectedSkin(), c.selected);
        // The next case writes to the same file, so this engine has to let go of it first.
        engine.reset();
        StoreDataMgr::ResetForTests();
    }
}

TEST_F(GameMgrTest, ASecondLevelStartWhileTheLevelLoadsWiresOneLevelOnce) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Mgr().LoadedLevel() == 1; }));
    const int oldHandle = engine->GetWorld().FindSceneByBuildIndex(1)->Handle();
    // Drops the line of the first load, so the counts below begin with the replays.
    capture.Clear();

    // The in-level restart button, pressed twice before the replayed level has arrived.
    for (int press = 0; press < 2; ++press) {
        Mgr().ChangeState(GameState::LevelPlaying);
        Mgr().ChangeState(GameState::LevelStart);
    }
    ASSERT_TRUE(RunUntil([&] {
        auto* scene = engine->GetWorld().FindSceneByBuildIndex(1);
        return scene != nullptr && scene->Handle() != oldHandle;
    }));
    // Gives a second load, had one been started, time to arrive and be counted.
    Frames(30);
    EXPECT_EQ(LinesWith("level scene 1 'Level1' loaded"), 1);
    EXPECT_EQ(engine->GetWorld().FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(engine->GetWorld().Scenes().size(), 3u) << "main, one level, persistent";
    EXPECT_TRUE(InState(GameState::LevelStart));

    // The next replay still loads: no listener or in-flight mark was left behind.
    const int secondHandle = engine->GetWorld().FindSceneByBuildIndex(1)->Handle();
    Mgr().ChangeState(GameState::LevelPlaying);
    Mgr().ChangeState(GameState::LevelStart);
    ASSERT_TRUE(RunUntil([&] {
        auto* scene = engine->GetWorld().FindSceneByBuildIndex(1);
        return scene != nullptr && scene->Handle() != secondHandle &&
               engine->GetWorld().FindWithTag("Player");
    }));
    // One load for the double press and one for this replay.
    EXPECT_EQ(LinesWith("level scene 1 'Level1' loaded"), 2);
}

TEST_F(GameMgrTest, ChangeStateBeforeTheMachineExistsIsAProgrammingError) {
    engine::World world;
    world.CreateScene("Main", 0);
    auto& object = world.CreateObject("Asleep");
    object.SetActive(false);  // never awake, so the machine is never made
    // Added after the object was switched off; on an active object the component could wake and
    // make its machine.
    auto& mgr = object.AddComponent<GameMgr>();
    // Death is expected in debug builds alone; with NDEBUG the call simply runs.
    EXPECT_DEBUG_DEATH(mgr.ChangeState(GameState::GameStart), "before the game state machine exists");
}

TEST_F(GameMgrTest, InformalModeLoadsNoSceneAndTakesWhatIsThere) {
    // Uses an asset folder of its own, whose main scene sets the mode under test; the tables are
    // the usual ones.
    Boot(std::string(MARBLEMOB_TEST_ASSETS) + "/GameInformal", MARBLEMOB_STREAMING_ASSETS);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::LevelStart); }));
    // A few more frames, so that a load started by mistake would have a chance to show.
    Frames(5);
    EXPECT_EQ(engine->GetWorld().FindSceneByBuildIndex(1), nullptr);
    // Level 1 is reported as loaded although no scene has its build index: the objects already
    // present are taken as the level.
    EXPECT_EQ(Mgr().LoadedLevel(), 1);
}

}  // namespace
}  // namespace game
