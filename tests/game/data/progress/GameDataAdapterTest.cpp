/*
 * Checks the player's progress that GameDataAdapter keeps in static state: level, coins, switches,
 * language and ball count. Load fills it from a preference store, and later changes are written
 * back to that store, which therefore has to be alive while changes are made. The state outlives a
 * test, as does that of the event manager, so the fixture resets both before and after each one.
 * Tests about a restart use a file that is closed and opened again; several others keep the store
 * in memory.
 */
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/GameDataAdapter.h"
#include "game/ui/EventManager.h"
#include "game/ui/IEventListener.h"
#include "game/ui/UIUpdateBallCountEvent.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <limits>

namespace game {
namespace {

class GameDataAdapterTest : public ::testing::Test {
protected:
    // Spans the whole test, including SetUp. Tests that count lines for a single case open a
    // capture of their own.
    engine::LogCapture capture;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("marblemob-progress-" + std::to_string(::getpid()) + ".sqlite3");
    // Clears what an earlier process with the same id may have left, so that a test starts as on a
    // fresh device.
    void SetUp() override {
        GameDataAdapter::ResetForTests();
        Tool::EventManager::ResetForTests();
        std::filesystem::remove(file);
    }
    void TearDown() override {
        GameDataAdapter::ResetForTests();
        Tool::EventManager::ResetForTests();
        std::filesystem::remove(file);
        // SQLite keeps these two companion files beside the database in write-ahead mode, and
        // removing the main file does not remove them.
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
    }
};

TEST_F(GameDataAdapterTest, AFreshDeviceStartsAtLevelOneWithNothingAndEverythingOn) {
    engine::Preferences preferences(file);
    // Starts at a value that is neither muted nor full, so the check below fails if the hook is
    // not called.
    int volume = -1;
    // Set before Load, because Load itself passes the stored sound state on as a volume.
    GameDataAdapter::SetVolumeHook([&](int value) { volume = value; });
    GameDataAdapter::Load(20, preferences, "ja");
    EXPECT_EQ(GameDataAdapter::GetRealLevel(), 1);
    EXPECT_EQ(GameDataAdapter::GetLevel(), 1);
    EXPECT_EQ(GameDataAdapter::Coin(), 0);
    EXPECT_TRUE(GameDataAdapter::IsSound());
    EXPECT_TRUE(GameDataAdapter::IsShock());
    EXPECT_EQ(volume, 100);
    EXPECT_EQ(GameDataAdapter::CurLanguage(), LanguageType::Japanese);
    EXPECT_EQ(GameDataAdapter::ReviveCount, 0);
}

TEST_F(GameDataAdapterTest, LevelsLoopOverTheLevelScenes) {
    // The expected scenes agree with (level - 1) % maxLevel + 1: level 21 of 20 gives 20 % 20 + 1
    // = 1, and level 40 gives 39 % 20 + 1 = 20.
    struct Case {
        int level;
        int maxLevel;
        int scene;
    };
    for (const Case c : {Case{1, 20, 1}, Case{20, 20, 20}, Case{21, 20, 1}, Case{40, 20, 20}, Case{7, 2, 1},
                         Case{8, 2, 2}, Case{5, 1, 1}}) {
        auto preferences = engine::Preferences::InMemory();
        (void)preferences.SetInt(GameDataAdapter::KeyLevel, c.level);  // kept in memory: no file to commit to
        // No reset between the cases: a new Load replaces the progress and the store of the
        // previous one.
        GameDataAdapter::Load(c.maxLevel, preferences, "en");
        EXPECT_EQ(GameDataAdapter::GetLevel(), c.scene) << c.level << " of " << c.maxLevel;
        // The level shown to the player keeps counting; the loop applies to the scene number
        // alone.
        EXPECT_EQ(GameDataAdapter::GetRealLevel(), c.level);
    }
}

TEST_F(GameDataAdapterTest, StoredValuesOutOfRangeAreReplacedAndSumsStayWithinTheInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // One warning is expected for each value replaced. The pair -5 and 10 loses its level and
    // keeps its coins, so 1; the pair 0 and -3 loses both, so 2. Zero is a valid balance but not a
    // valid level.
    struct Case {
        int storedLevel;
        int storedCoin;
        int level;
        int coin;
        int warnings;
    };
    auto preferences = engine::Preferences::InMemory();  // outlives the progress that writes to it
    for (const Case c : {Case{-5, 10, 1, 10, 1}, Case{0, -3, 1, 0, 2},
                         Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 1, 0, 2},
                         Case{kMax, kMax, kMax, kMax, 0}}) {
        SCOPED_TRACE(c.storedLevel);
        (void)preferences.SetInt(GameDataAdapter::KeyLevel, c.storedLevel);
        (void)preferences.SetInt(GameDataAdapter::KeyCoin, c.storedCoin);
        // Made anew for each case, so the warnings of one case do not add to the next.
        engine::LogCapture log;
        GameDataAdapter::Load(4, preferences, "en");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(GameDataAdapter::GetRealLevel(), c.level);
        // Checks the lower bound alone: at the largest level, arithmetic that overflowed could
        // give a scene number below 1.
        EXPECT_GE(GameDataAdapter::GetLevel(), 1);
        EXPECT_EQ(GameDataAdapter::Coin(), c.coin);
    }
    // At the largest int (the last case), winning and collecting change nothing and overflow nowhere.
    GameDataAdapter::UpgradeLevel();
    GameDataAdapter::AddCoin(kMax);
    EXPECT_EQ(GameDataAdapter::GetRealLevel(), kMax);
    EXPECT_EQ(GameDataAdapter::Coin(), kMax);
    // The sum is 2147483647 - 2147483648 = -1, and the balance stops at 0 instead of going
    // negative.
    GameDataAdapter::AddCoin(std::numeric_limits<int>::min());
    EXPECT_EQ(GameDataAdapter::Coin(), 0);
}

TEST_F(GameDataAdapterTest, ChangesAreWrittenAtOnceAndSeenByTheNextRun) {
    {
        // The block closes this store before the file is opened again. Nothing in it asks for a
        // save, so what the next run finds was written by the changes themselves.
        engine::Preferences preferences(file);
        GameDataAdapter::Load(2, preferences, "en");
        GameDataAdapter::UpgradeLevel();
        GameDataAdapter::AddCoin(250);
        // A negative amount takes coins away: 250 - 50 leaves the 200 expected after the restart.
        GameDataAdapter::AddCoin(-50);
        GameDataAdapter::SetSoundState(0);
        GameDataAdapter::SetShockState(0);
        EXPECT_EQ(GameDataAdapter::ReviveCount, 1);
    }
    // Drops the values held in memory, so that those checked below have to come from the file.
    GameDataAdapter::ResetForTests();
    engine::Preferences again(file);
    int volume = -1;
    GameDataAdapter::SetVolumeHook([&](int value) { volume = value; });
    GameDataAdapter::Load(2, again, "zh");
    EXPECT_EQ(GameDataAdapter::GetRealLevel(), 2);
    EXPECT_EQ(GameDataAdapter::GetLevel(), 2);
    EXPECT_EQ(GameDataAdapter::Coin(), 200);
    EXPECT_FALSE(GameDataAdapter::IsSound());
    EXPECT_FALSE(GameDataAdapter::IsShock());
    EXPECT_EQ(volume, 0) << "sound stored as off keeps the volume at 0";
    EXPECT_EQ(GameDataAdapter::CurLanguage(), LanguageType::Chinese)
        << "the system language replaces the stored one";
    // The fallback -1 shows that the new language was written to the store and not just held in
    // memory.
    EXPECT_EQ(again.GetInt(GameDataAdapter::KeyLanguage, -1), static_cast<int>(LanguageType::Chinese));
}

TEST_F(GameDataAdapterTest, AccessSwitchesStartOffAndEachPersistOnItsOwn) {
    // Pairs a stored key with its setter and getter, so that one loop puts each switch through the
    // same steps.
    struct Switch {
        std::string_view key;
        void (*set)(int);
        bool (*is)();
    };
    const Switch switches[] = {
        {GameDataAdapter::KeyColorBlind, &GameDataAdapter::SetColorBlindState,
         &GameDataAdapter::IsColorBlind},
        {GameDataAdapter::KeyReducedMotion, &GameDataAdapter::SetReducedMotionState,
         &GameDataAdapter::IsReducedMotion},
        {GameDataAdapter::KeyHoldCharge, &GameDataAdapter::SetHoldChargeState,
         &GameDataAdapter::IsHoldCharge},
    };
    for (const auto& flipped : switches) {
        // Every round needs a fresh device, since the round before has left its own switch stored
        // as 0.
        std::filesystem::remove(file);
        {
            engine::Preferences preferences(file);
            GameDataAdapter::Load(2, preferences, "en");
            for (const auto& each : switches) {
                EXPECT_FALSE(each.is()) << each.key << " is off on a fresh device";
            }
            flipped.set(1);
            EXPECT_TRUE(flipped.is());
            EXPECT_EQ(preferences.GetInt(flipped.key, -1), 1) << "written at the moment it changes";
        }
        GameDataAdapter::ResetForTests();
        {
            engine::Preferences again(file);
            GameDataAdapter::Load(2, again, "en");
            for (const auto& each : switches) {
                // Exactly the flipped switch may be on. Two switches that shared a key or a
                // variable would show up here.
                EXPECT_EQ(each.is(), each.key == flipped.key)
                    << each.key << " after turning on " << flipped.key;
            }
            flipped.set(0);
        }
        GameDataAdapter::ResetForTests();
        // A third run is needed because the value 0 was written by the second one, and it must
        // read as off like a key that was never stored.
        engine::Preferences third(file);
        GameDataAdapter::Load(2, third, "en");
        EXPECT_FALSE(flipped.is()) << flipped.key << " turned off again stays off";
        // Lets go of the progress while its store is still open, before the next round removes the
        // file.
        GameDataAdapter::ResetForTests();
    }
}

TEST_F(GameDataAdapterTest, AStoredAccessSwitchThatIsNeitherOnNorOffReadsOff) {
    {
        engine::Preferences preferences(file);
        // Written straight to the store, without the setters, to get a value there that is neither
        // 0 nor 1. The block then closes the file before it is read.
        ASSERT_TRUE(preferences.SetInt(GameDataAdapter::KeyHoldCharge, 7));
        ASSERT_TRUE(preferences.SetInt(GameDataAdapter::KeyColorBlind, 1));
    }
    engine::Preferences preferences(file);
    GameDataAdapter::Load(2, preferences, "en");
    EXPECT_FALSE(GameDataAdapter::IsHoldCharge());
    // A bad value turns off its own switch and leaves the valid one beside it as stored.
    EXPECT_TRUE(GameDataAdapter::IsColorBlind());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "stored KeyHoldCharge = 7 is not a switch; off is used"));
}

TEST_F(GameDataAdapterTest, CoinListenersRunInOrderAfterEachChange) {
    auto preferences = engine::Preferences::InMemory();
    GameDataAdapter::Load(1, preferences, "en");
    std::vector<int> seen;
    // The listeners read the balance while they run, so the result also shows that it has changed
    // before they are called. The sign tells them apart: the reverse order would give -5, 5.
    GameDataAdapter::AddUpdateCoinCall([&] { seen.push_back(GameDataAdapter::Coin()); });
    GameDataAdapter::AddUpdateCoinCall([&] { seen.push_back(-GameDataAdapter::Coin()); });
    GameDataAdapter::AddCoin(5);
    EXPECT_EQ(seen, (std::vector<int>{5, -5}));
}

// Counts how often the event arrives and does not look at its contents.
class BallCountListener : public Tool::IEventListener<UIUpdateBallCountEvent> {
public:
    int heard = 0;
    void OnEvent(UIUpdateBallCountEvent) override { ++heard; }
};

TEST_F(GameDataAdapterTest, BallCountClampsAtTheTargetAndRaisesItsEvent) {
    auto preferences = engine::Preferences::InMemory();
    GameDataAdapter::Load(1, preferences, "en");
    BallCountListener listener;
    Tool::EventManager::AddListener<UIUpdateBallCountEvent>(listener);
    // The target comes first because SetCurBallCount clamps against it and reports whether it has
    // been reached.
    GameDataAdapter::SetTargetBallCount(10);
    EXPECT_FALSE(GameDataAdapter::SetCurBallCount(4));
    EXPECT_TRUE(GameDataAdapter::CheckFail());
    // 13 is cut to the target of 10, which counts as reached, so the call returns true and
    // CheckFail turns false.
    EXPECT_TRUE(GameDataAdapter::SetCurBallCount(13));
    EXPECT_EQ(GameDataAdapter::GetCurBallCount(), 10);
    EXPECT_FALSE(GameDataAdapter::CheckFail());
    // One event for each of the two SetCurBallCount calls, the clamped one included.
    EXPECT_EQ(listener.heard, 2);
    // The listener lives on this test's stack, so it is taken off the list before it goes.
    Tool::EventManager::RemoveListener<UIUpdateBallCountEvent>(listener);
}

TEST_F(GameDataAdapterTest, ProgressUsedBeforeLoadIsAProgrammingError) {
    // The reset in SetUp leaves the progress unloaded. The macro expects death in debug builds
    // alone; in a build with NDEBUG the statement simply runs in this process, so the calls have
    // to return there.
    EXPECT_DEBUG_DEATH(GameDataAdapter::AddCoin(5), "progress is used before GameDataAdapter::Load");
    EXPECT_DEBUG_DEATH((void)GameDataAdapter::GetLevel(), "progress is used before GameDataAdapter::Load");
    EXPECT_DEBUG_DEATH(GameDataAdapter::UpgradeLevel(), "progress is used before GameDataAdapter::Load");
}

}  // namespace
}  // namespace game
