/*
 * Checks how a request passes from VibrationManager::Vibrate through the shock switch in
 * GameDataAdapter to an engine::Vibration, whose request list the tests read back. Both classes
 * keep static state, so the fixture resets them before and after each test. Where the switch
 * matters, a test loads GameDataAdapter before its first request.
 */
#include "game/tool/audio/VibrationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Vibration.h"
#include "game/data/GameDataAdapter.h"
#include "tests/engine/audio/AudioTestEnv.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataAdapter::ResetForTests();
        VibrationManager::ResetForTests();
        VibrationManager::SetService(&vibration);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the manager is reset while the
        // vibration it holds by pointer still exists.
        VibrationManager::ResetForTests();
        GameDataAdapter::ResetForTests();
    }

    engine::Vibration vibration;
    engine::Preferences preferences = engine::Preferences::InMemory();
};

TEST_F(VibrationManagerTest, TheCrowdsVibrationAsksFor300MillisecondsWhileTheSwitchIsOn) {
    GameDataAdapter::Load(2, preferences, "en");
    ASSERT_TRUE(GameDataAdapter::IsShock()) << "vibration is on on a fresh device";
    VibrationManager::Vibrate(300);
    VibrationManager::Vibrate(300);
    EXPECT_EQ(vibration.Requests(), (std::deque<int>{300, 300}));
}

TEST_F(VibrationManagerTest, NothingIsRequestedWhileTheSwitchIsOff) {
    GameDataAdapter::Load(2, preferences, "en");
    GameDataAdapter::SetShockState(0);
    VibrationManager::Vibrate(300);
    EXPECT_EQ(vibration.RequestCount(), 0u);

    // The switch is consulted at each request, so turning it on needs no new Load. The request
    // dropped at 0 is not made up for: the count is 1, not 2.
    GameDataAdapter::SetShockState(1);
    VibrationManager::Vibrate(300);
    EXPECT_EQ(vibration.RequestCount(), 1u);
}

TEST_F(VibrationManagerTest, TheSwitchStoredOffByAnEarlierRunHoldsAfterLoad) {
    engine::test::ScratchDir dir;
    const auto file = dir.Path() / "prefs.sqlite3";
    // This temporary is gone at the end of the statement, so stored opens the file afresh and sees
    // only what was written to it.
    ASSERT_TRUE(engine::Preferences(file).SetInt(GameDataAdapter::KeyShock, 0));
    engine::Preferences stored(file);
    GameDataAdapter::Load(2, stored, "en");
    VibrationManager::Vibrate(300);
    EXPECT_EQ(vibration.RequestCount(), 0u);
}

TEST_F(VibrationManagerTest, ZeroNeverVibrates) {
    GameDataAdapter::Load(2, preferences, "en");
    VibrationManager::Vibrate(0);
    EXPECT_EQ(vibration.RequestCount(), 0u);
}

TEST_F(VibrationManagerTest, WithoutAServiceRequestsAreDroppedAndSaidOnce) {
    VibrationManager::SetService(nullptr);
    engine::LogCapture log;
    VibrationManager::Vibrate(300);
    VibrationManager::Vibrate(300);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no vibration service"));
}

}  // namespace
}  // namespace game
