/*
 * Follows the player from boot to play: the loading bar, the start screen with its coins and
 * settings, the in-level screen with its energy bar, the restart button and steering by drag. Each
 * test brings the game to the screen it needs with ToStartScreen or ToPlay, then acts through
 * scripted presses, bus events or direct data calls. Results are read from the active objects, the
 * stored preferences and the game state. Many checks follow an action with no frame in between, so
 * they also require the screen to react within the call.
 */
#include "GameScreens.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/ui/UISetEnergyState.h"
#include "game/ui/UIText.h"
#include "game/ui/UIUpdateEnergyEvent.h"
#include "game/ui/panels/UILoadingPanel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::GameScreens;

class StartScreens : public ::testing::Test {
protected:
    // Stops at the engine check because the loading test must catch the boot while it is still
    // under way; the other tests go on to their screen themselves.
    void SetUp() override { ASSERT_TRUE(game.Ready()); }
    GameScreens game{"start-screens"};
};

TEST_F(StartScreens, TheLoadingBarFillsWhileTheGameStartsAndClosesWhenTheLevelLoads) {
    // The panel is caught on the first polled frame that shows it, so the first fill reading is
    // taken near the start of the bar.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("UILoadingPanel"); }));
    auto* loading = game.Panel<UILoadingPanel>("UILoadingPanel");
    ASSERT_NE(loading->ProgressImage(), nullptr);
    const float early = loading->ProgressImage()->FillAmount();
    game.Frames(30);
    const float later = loading->ProgressImage()->FillAmount();
    // The strict comparison proves the bar moves; the upper bound of 0.5 proves it does not rush
    // ahead.
    EXPECT_LT(early, later);
    EXPECT_LT(later, 0.5f) << "slow at the start: half a second in is well under half";
    ASSERT_TRUE(game.ToStartScreen());
    EXPECT_FALSE(game.Shown("UILoadingPanel"));
    EXPECT_EQ(game.capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(StartScreens, AStartScreenShowsTheLevelTheCoinsAndTheAdBar) {
    ASSERT_TRUE(game.ToStartScreen());
    EXPECT_EQ(game.Find("UIStartPanel", "Active/Level")->GetComponent<engine::ui::Text>()->GetText(),
              "Level 1");
    EXPECT_EQ(game.Find("UIStartPanel", "Coin/UIText")->GetComponent<UIText>()->GetText(), "0");
    // With an empty panel name the path starts at the panel manager, since these buttons sit
    // directly in a layer and not in a panel.
    EXPECT_TRUE(game.ActiveAt("", "UILayer2/StoreBtn"));
    EXPECT_TRUE(game.ActiveAt("", "UILayer2/InfoBtn"));
    // The title picture is loaded at its own size.
    const auto* title = game.Find("UIStartPanel", "Active/StartBg")->GetComponent<engine::ui::Image>();
    ASSERT_NE(title->GetSprite(), nullptr);
    EXPECT_EQ(title->GetSprite()->Name(), "start_en");

    GameDataAdapter::AddCoin(250);  // shown at once while the screen is open
    // No frame has run since AddCoin, so the label has to change inside that call.
    EXPECT_EQ(game.Find("UIStartPanel", "Coin/UIText")->GetComponent<UIText>()->GetText(), "250");
}

TEST_F(StartScreens, APressOnTheScreenStartsTheLevelAndOpensTheInLevelScreen) {
    ASSERT_TRUE(game.ToStartScreen());
    ASSERT_TRUE(game.InState(GameState::LevelStart));
    // Calling this from the start screen is fine: its own ToStartScreen finds the condition
    // already met and runs just one more frame.
    ASSERT_TRUE(game.ToPlay());
    EXPECT_FALSE(game.Shown("UIStartPanel"));
    EXPECT_FALSE(game.ActiveAt("", "UILayer2/StoreBtn")) << "the store button shows before play only";
    EXPECT_FALSE(game.ActiveAt("", "UILayer2/InfoBtn"));
    EXPECT_FALSE(game.ActiveAt("UIMainPanel", "Active/Energy"));
    EXPECT_FALSE(game.ActiveAt("UIMainPanel", "Active/Tap"));
}

TEST_F(StartScreens, SettingShowsAndHidesTheSwitchesWhichPersistWithoutStartingTheLevel) {
    ASSERT_TRUE(game.ToStartScreen());
    // Both icons of each switch are listed, because with the settings closed neither may show,
    // whatever the switch's value.
    const char* icons[] = {"Active/Item/SoundOnIcon", "Active/Item/SoundCloseIcon", "Active/Item/ShockOnIcon",
                           "Active/Item/ShockCloseIcon"};
    for (const char* icon : icons) {
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", icon)) << icon;
    }
    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Setting"));
    EXPECT_TRUE(game.InState(GameState::LevelStart)) << "a button takes its press";
    EXPECT_TRUE(game.ActiveAt("UIStartPanel", "Active/Item/SoundOnIcon"));
    EXPECT_FALSE(game.ActiveAt("UIStartPanel", "Active/Item/SoundCloseIcon"));
    EXPECT_TRUE(game.ActiveAt("UIStartPanel", "Active/Item/ShockOnIcon"));

    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Item/SoundOnIcon"));
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(game.engine->GetPreferences().GetInt("KeySound", -1), 0);
    EXPECT_FALSE(GameDataAdapter::IsSound());
    EXPECT_TRUE(game.ActiveAt("UIStartPanel", "Active/Item/SoundCloseIcon"));
    EXPECT_FALSE(game.ActiveAt("UIStartPanel", "Active/Item/SoundOnIcon"));
    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Item/ShockOnIcon"));
    EXPECT_EQ(game.engine->GetPreferences().GetInt("KeyShock", -1), 0);
    // Pressing the other icon turns the switch back on, so the stored value goes from 0 to 1 and
    // both directions are covered.
    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Item/ShockCloseIcon"));
    EXPECT_EQ(game.engine->GetPreferences().GetInt("KeyShock", -1), 1);

    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Setting"));
    for (const char* icon : icons) {
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", icon)) << icon;
    }
    EXPECT_TRUE(game.InState(GameState::LevelStart));
}

TEST_F(StartScreens, TheAccessSwitchesStartOffAndTurnOnAndOffFromTheSettings) {
    ASSERT_TRUE(game.ToStartScreen());
    // One switch: `on` is the icon visible while it is on and turns it off when pressed, `close`
    // is the reverse. `key` is its stored preference and `isOn` the getter that must agree with
    // it.
    struct Case {
        std::string on;
        std::string close;
        const char* key;
        bool (*isOn)();
    };
    const Case cases[] = {
        {"Active/Item/ColorBlindOnIcon", "Active/Item/ColorBlindCloseIcon", "KeyColorBlind",
         &GameDataAdapter::IsColorBlind},
        {"Active/Item/MotionOnIcon", "Active/Item/MotionCloseIcon", "KeyReducedMotion",
         &GameDataAdapter::IsReducedMotion},
        {"Active/Item/HoldOnIcon", "Active/Item/HoldCloseIcon", "KeyHoldCharge",
         &GameDataAdapter::IsHoldCharge},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", c.close)) << "hidden until the settings open";
    }
    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Setting"));
    for (const Case& c : cases) {
        EXPECT_TRUE(game.ActiveAt("UIStartPanel", c.close)) << c.key << " is off on a fresh device";
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", c.on)) << c.key;
        // Each pass leaves its switch on, so all three are on after the loop. The check on the
        // colour switch further down relies on that.
        ASSERT_TRUE(game.Click("UIStartPanel", c.close));
        EXPECT_TRUE(c.isOn()) << c.key;
        EXPECT_EQ(game.engine->GetPreferences().GetInt(c.key, -1), 1) << c.key;
        EXPECT_TRUE(game.ActiveAt("UIStartPanel", c.on));
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", c.close));
    }
    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Item/HoldOnIcon"));
    EXPECT_FALSE(GameDataAdapter::IsHoldCharge());
    EXPECT_EQ(game.engine->GetPreferences().GetInt("KeyHoldCharge", -1), 0);
    EXPECT_TRUE(GameDataAdapter::IsColorBlind()) << "each switch on its own";
    EXPECT_TRUE(game.InState(GameState::LevelStart)) << "the switches take their presses";
    ASSERT_TRUE(game.Click("UIStartPanel", "Active/Setting"));
    // By now the hold switch is off and the other two are on, so this covers hiding the icons in
    // both states.
    for (const Case& c : cases) {
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", c.on)) << c.key;
        EXPECT_FALSE(game.ActiveAt("UIStartPanel", c.close)) << c.key;
    }
}

TEST_F(StartScreens, TheInLevelScreenShowsTheBattleBarAndHintFromTheBusOnlyWhileOpen) {
    ASSERT_TRUE(game.ToPlay());
    // The listeners must act inside TriggerEvent, as no frame runs before the checks.
    Tool::EventManager::TriggerEvent(UIUpdateEnergyEvent(0.0f));
    Tool::EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_TRUE(game.ActiveAt("UIMainPanel", "Active/Energy"));
    EXPECT_TRUE(game.ActiveAt("UIMainPanel", "Active/Tap"));
    Tool::EventManager::TriggerEvent(UIUpdateEnergyEvent(0.4f));
    EXPECT_FLOAT_EQ(
        game.Find("UIMainPanel", "Active/Energy/Fill")->GetComponent<engine::ui::Image>()->FillAmount(),
        0.4f);
    Tool::EventManager::TriggerEvent(UISetEnergyState(false));
    EXPECT_FALSE(game.ActiveAt("UIMainPanel", "Active/Energy"));
    EXPECT_FALSE(game.ActiveAt("UIMainPanel", "Active/Tap"));
    // Looks the label up afresh on each call. Find reaches it even under a hidden parent: the
    // first reading happens while Active/Tap is off.
    const auto hint = [&] {
        return game.Find("UIMainPanel", "Active/Tap/Label")->GetComponent<engine::ui::Text>()->GetText();
    };
    EXPECT_EQ(hint(), "TAP FAST!");
    // The switch changes while the bar is hidden, and the new wording is expected once the next
    // event shows the bar again.
    GameDataAdapter::SetHoldChargeState(1);
    Tool::EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_EQ(hint(), "HOLD OR TAP!") << "the hint names the hold when it charges";
    Tool::EventManager::TriggerEvent(UISetEnergyState(false));

    game.Manager().ClosePanel("UIMainPanel");
    Tool::EventManager::TriggerEvent(UISetEnergyState(true));  // lost: the screen is closed
    // Opening the panel again must not bring back the event sent while it was closed, so the hint
    // stays hidden.
    game.Manager().OpenPanel("UIMainPanel");
    EXPECT_FALSE(game.ActiveAt("UIMainPanel", "Active/Tap"));
}

TEST_F(StartScreens, TheRestartButtonReloadsTheLevelAndReturnsToTheStartScreen) {
    ASSERT_TRUE(game.ToPlay());
    // Emptied first, so that the 1 read after the reload proves the restart refilled it.
    GameDataAdapter::ReviveCount = 0;
    // In this panel Active/Setting is the restart button; the object of the same name in the start
    // panel opens the switches.
    ASSERT_TRUE(game.Click("UIMainPanel", "Active/Setting"));
    EXPECT_TRUE(game.InState(GameState::LevelStart));
    // Waits for the crowd as well as the panel, so the level's own objects are back too.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("UIStartPanel") && game.Mgr().Crowd() != nullptr; }));
    EXPECT_EQ(GameDataAdapter::ReviveCount, 1);
    EXPECT_TRUE(game.capture.Contains(engine::LogLevel::Info, "GameState -> LevelStart"));
}

TEST_F(StartScreens, APressOnAButtonDoesNotSteerTheCrowdButAPressOnTheTrackDoes) {
    ASSERT_TRUE(game.ToPlay());
    const glm::vec2 button = GameScreens::Centre(*game.Find("UIMainPanel", "Active/Setting"));
    // Down on the restart button, a drag to the left, the release away from it: no click, no steering.
    game.Queue(engine::PointerEventKind::Down, button);
    // All events are queued before any frame runs, each `i` frames after the press. At i = 4 the
    // pointer is 100 pixels left of the button, at i = 10 it is 250.
    for (int i = 1; i <= 10; ++i) {
        game.Queue(engine::PointerEventKind::Move, button - glm::vec2(25.0f * static_cast<float>(i), 0.0f),
                   i);
    }
    game.Queue(engine::PointerEventKind::Up, button - glm::vec2(250.0f, 0.0f), 11);
    // The release falls on the twelfth frame, so 13 frames play the whole gesture and one more.
    game.Frames(13);
    const VoxelMove* move = game.Mgr().Crowd()->GetGameObject().GetComponentInChildren<VoxelMove>();
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(game.InState(GameState::LevelPlaying));
    // Where the press began decides: the flag still holds although the pointer has long left the
    // button.
    EXPECT_TRUE(move->IsOnUi());
    EXPECT_FLOAT_EQ(move->CurX(), 0.0f);

    // The same drag on a fresh level, over the track, steers.
    ASSERT_TRUE(game.Click("UIMainPanel", "Active/Setting"));
    ASSERT_TRUE(game.ToPlay());
    // Fetched again because the level was reloaded in between; `move` belongs to the crowd of the
    // level before.
    const VoxelMove* fresh = game.Mgr().Crowd()->GetGameObject().GetComponentInChildren<VoxelMove>();
    // From x = 400 the drag ends at x = 150, inside the screen's 540 pixels.
    const glm::vec2 track(400.0f, 300.0f);
    game.Queue(engine::PointerEventKind::Down, track);
    for (int i = 1; i <= 10; ++i) {
        game.Queue(engine::PointerEventKind::Move, track - glm::vec2(25.0f * static_cast<float>(i), 0.0f), i);
    }
    // The press and ten moves take 11 frames. No release is queued, so the pointer is still down
    // when the position is read.
    game.Frames(12);
    EXPECT_FALSE(fresh->IsOnUi());
    EXPECT_LT(fresh->CurX(), 0.0f);
}

}  // namespace
}  // namespace game
