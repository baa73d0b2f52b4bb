/*
 * Drives the fail and win screens from a level already in play. The tests enter a result by
 * changing the game state directly, wait for the panel to be shown, then press its buttons through
 * the scripted pointer and read the game state, the revive allowance and the analytics reports.
 * Delays are counted in frames of 1/60 s, so the limits given to RunUntil also bound how late
 * something may appear.
 */
#include "GameScreens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/panels/UIFailPanel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::GameScreens;

class ResultScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Ready comes first because ToPlay runs frames on the engine, which is null when the main
        // scene did not load. A fatal failure in SetUp makes the test framework skip the test
        // body.
        ASSERT_TRUE(game.Ready());
        ASSERT_TRUE(game.ToPlay());
    }
    /// Fails the level and waits for the fail screen.
    void Fail() {
        game.Mgr().ChangeState(GameState::LevelFail);
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("UIFailPanel"); }));
    }
    GameScreens game{"result-screens"};
};

TEST_F(ResultScreens, TheFirstFailureOffersTheReviveAndNoThanksComesThreeSecondsLater) {
    Fail();
    EXPECT_FALSE(game.Shown("UIMainPanel"));
    EXPECT_TRUE(game.ActiveAt("UIFailPanel", "Active/Restart"));
    EXPECT_FALSE(game.ActiveAt("UIFailPanel", "Active/Continue"));
    EXPECT_EQ(game.Find("UIFailPanel", "Active/NoThanks")->GetComponent<engine::ui::Text>()->GetText(),
              "No,Thanks");
    EXPECT_EQ(
        game.Find("UIFailPanel", "Active/Title")->GetComponent<engine::ui::Image>()->GetSprite()->Name(),
        "failure_en");
    // Read just after the poll saw the panel, so it may lag the real opening slightly. The
    // tolerance of 2.5 frames, about 0.04 s, absorbs that.
    const double openedAt = game.engine->GetWorld().GetTime().GameTime();
    game.Frames(170);  // 2.8 s
    EXPECT_FALSE(game.ActiveAt("UIFailPanel", "Active/NoThanks"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ActiveAt("UIFailPanel", "Active/NoThanks"); }, 60));
    EXPECT_NEAR(game.engine->GetWorld().GetTime().GameTime() - openedAt, 3.0, 2.5 / 60.0);
}

TEST_F(ResultScreens, ReviveIsOncePerLevelAndTheRefusedVideoLeavesNoThanksAsTheWayOn) {
    Fail();
    EXPECT_EQ(game.Reported("LevelRestartAgain"), 0);
    ASSERT_TRUE(game.Click("UIFailPanel", "Active/Restart"));
    // The press uses up the allowance even though the revive is refused.
    EXPECT_EQ(GameDataAdapter::ReviveCount, 0);
    EXPECT_FALSE(game.ActiveAt("UIFailPanel", "Active/Restart"));
    EXPECT_TRUE(game.Shown("UIFailPanel")) << "no rewarded video is connected: the revive is refused";
    EXPECT_TRUE(game.InState(GameState::LevelFail));
    const int reports = game.Reported("LevelRestartAgain");
    EXPECT_GT(reports, 0);

    // A second press finds the allowance spent.
    game.Panel<UIFailPanel>("UIFailPanel")->Revive();
    EXPECT_EQ(GameDataAdapter::ReviveCount, 0);
    EXPECT_EQ(game.Reported("LevelRestartAgain"), reports);

    // The way on is "No,Thanks": the level starts again, whose start refills the allowance.
    ASSERT_TRUE(game.RunUntil([&] { return game.ActiveAt("UIFailPanel", "Active/NoThanks"); }, 240));
    ASSERT_TRUE(game.Click("UIFailPanel", "Active/NoThanks"));
    EXPECT_FALSE(game.Shown("UIFailPanel"));
    EXPECT_TRUE(game.InState(GameState::LevelStart));
    ASSERT_TRUE(game.ToStartScreen());
    EXPECT_EQ(GameDataAdapter::ReviveCount, 1);
}

TEST_F(ResultScreens, ASecondFailureInTheLevelOffersTheReplayWhichRestartsTheLevel) {
    // Has to be zero before the failure: with an allowance of 1 the screen offers Active/Restart
    // instead.
    GameDataAdapter::ReviveCount = 0;  // the allowance was spent on an earlier failure
    Fail();
    EXPECT_FALSE(game.ActiveAt("UIFailPanel", "Active/Restart"));
    EXPECT_TRUE(game.ActiveAt("UIFailPanel", "Active/Continue"));
    EXPECT_EQ(game.Find("UIFailPanel", "Active/Continue/Text")->GetComponent<engine::ui::Text>()->GetText(),
              "Continue");
    ASSERT_TRUE(game.Click("UIFailPanel", "Active/Continue"));
    EXPECT_FALSE(game.Shown("UIFailPanel"));
    EXPECT_TRUE(game.InState(GameState::LevelStart));
    EXPECT_EQ(GameDataAdapter::GetRealLevel(), 1);
}

TEST_F(ResultScreens, AClosedFailScreenDoesNotRevealNoThanksEarlyOnItsNextOpening) {
    Fail();
    game.Frames(120);  // 2 s
    game.Panel<UIFailPanel>("UIFailPanel")->OnClose();
    // 2 s open and 2 s closed carry the clock past the 3 s mark of the first opening while the
    // panel is closed.
    game.Frames(120);
    game.Manager().OpenPanel("UIFailPanel");
    // Only 2 s into the second opening, so the button must still be hidden. The 90 frames that
    // follow reach 3.5 s, which leaves room for a full new delay.
    game.Frames(120);
    EXPECT_FALSE(game.ActiveAt("UIFailPanel", "Active/NoThanks"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ActiveAt("UIFailPanel", "Active/NoThanks"); }, 90));
}

TEST_F(ResultScreens, ContinueOnTheWinScreenRaisesTheLevelBeforeItsStartReport) {
    game.Mgr().ChangeState(GameState::None);
    game.Mgr().ChangeState(GameState::LevelWin);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("UISucessPanel"); }));
    EXPECT_FALSE(game.Shown("UIMainPanel"));
    ASSERT_TRUE(game.ActiveAt("UISucessPanel", "Active/Continue"));
    ASSERT_TRUE(game.Click("UISucessPanel", "Active/Continue"));
    EXPECT_FALSE(game.Shown("UISucessPanel"));
    // Read straight after the click, before the wait for the next level to load, which pins the
    // raise to the press itself.
    EXPECT_EQ(GameDataAdapter::GetRealLevel(), 2);
    EXPECT_TRUE(game.InState(GameState::LevelStart));
    // Headless no interstitial is shown, so no "Click_Continue" goes out.
    EXPECT_EQ(game.Reported("Click_Continue"), 0);
    // Waits for level 2 by number. ToStartScreen accepts any loaded level above 0, so level 1
    // would satisfy it too.
    ASSERT_TRUE(game.RunUntil([&] { return game.Mgr().LoadedLevel() == 2 && game.Shown("UIStartPanel"); }));
    EXPECT_EQ(game.Find("UIStartPanel", "Active/Level")->GetComponent<engine::ui::Text>()->GetText(),
              "Level 2");
}

}  // namespace
}  // namespace game
