/*
 * Fans each level report out to three services in the form each takes. GameAnalytics gets a
 * progression event, the social service gets two events through SendFb, and MobileAnalytics gets a
 * named event that carries the level but not the score. SendEvent follows the same route with the
 * real level in place of a caller's level. OnGameStart starts all three from the settings, so
 * SdkSettings must be filled before it.
 */
#include "game/sdk/QuellmarkAnalyticsSDK.h"

#include <string>

#include "engine/core/World.h"
#include "game/data/GameDataAdapter.h"
#include "game/flow/Logger.h"
#include "game/sdk/SdkSettings.h"
#include "game/sdk/local/GameAnalytics.h"
#include "game/sdk/local/MobileAnalytics.h"
#include "game/sdk/local/SocialAppEvents.h"

namespace game {
namespace {

void ReportLevel(GAProgressionStatus status, int levelId, int score) {
    // Both numbers travel as text: level 12 with score 1 arrives as "12" and "1".
    GameAnalytics::NewProgressionEvent(status, std::to_string(levelId), std::to_string(score));
}

int RealLevelOrZero() {
    // Before the game data is loaded an event is still sent, tagged with level 0.
    return GameDataAdapter::IsLoaded() ? GameDataAdapter::GetRealLevel() : 0;
}

}  // namespace

void QuellmarkAnalyticsSDK::OnGameStart() {
    const auto& settings = SdkSettings::Current();
    MobileAnalytics::Start(settings.mobileAnalyticsAppKey, settings.mobileAnalyticsChannel);
    MobileAnalytics::SetLogEnabled(true);
    InitSocial([](std::string_view note) { Logger::Log(note); });
    GameAnalytics::Initialize();
}

void QuellmarkAnalyticsSDK::InitSocial(void (*failureNote)(std::string_view)) {
    // The service may already have been started through the other facade, which also calls
    // InitSocial. Then only an activation is reported and failureNote is not used.
    if (SocialAppEvents::IsInitialized()) {
        SocialAppEvents::ActivateApp();
        return;
    }
    // The lambda copies the function pointer, so it stays valid if the service answers after
    // InitSocial has returned.
    SocialAppEvents::Init(
        [failureNote](bool succeeded) {
            if (succeeded) {
                SocialAppEvents::ActivateApp();
            } else {
                failureNote("Social SDK: initialisation failed");
            }
        },
        &QuellmarkAnalyticsSDK::OnHideUnity);
}

void QuellmarkAnalyticsSDK::OnHideUnity(bool isGameShown) {
    if (auto* world = engine::World::Current()) {
        // Showing the game sets the scale to 1 whatever it was before the hide; no earlier value
        // is kept.
        world->GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f);
    }
}

void QuellmarkAnalyticsSDK::SendStart(int levelId, int score) {
    ReportLevel(GAProgressionStatus::Start, levelId, score);
    SendFb("LevelStarted", levelId, score);
    MobileAnalytics::OnEvent("LevelStarted", std::to_string(levelId));
}

void QuellmarkAnalyticsSDK::SendReStart(int levelId, int score) {
    // GameAnalytics sees a restart as another Start; only the event names sent to the other two
    // services tell them apart.
    ReportLevel(GAProgressionStatus::Start, levelId, score);
    SendFb("LevelRestart", levelId, score);
    MobileAnalytics::OnEvent("LevelRestart", std::to_string(levelId));
}

void QuellmarkAnalyticsSDK::SendFailed(int levelId, int score) {
    ReportLevel(GAProgressionStatus::Fail, levelId, score);
    SendFb("LevelFailed", levelId, score);
    MobileAnalytics::OnEvent("LevelFailed", std::to_string(levelId));
}

void QuellmarkAnalyticsSDK::SendComplete(int levelId, int score) {
    ReportLevel(GAProgressionStatus::Complete, levelId, score);
    SendFb("LevelComplete", levelId, score);
    MobileAnalytics::OnEvent("LevelComplete", std::to_string(levelId));
}

void QuellmarkAnalyticsSDK::SendEvent(std::string_view eventid) {
    const int realLevel = RealLevelOrZero();
    // The event id doubles as the field name: "Shop" at real level 7 gives the fields {"Shop": 7}.
    GameAnalytics::NewDesignEvent(eventid, std::map<std::string, int>{{std::string(eventid), realLevel}});
    SendFb(eventid, realLevel, 0);
    MobileAnalytics::OnEvent(eventid, std::to_string(realLevel));
}

void QuellmarkAnalyticsSDK::SendFb(std::string_view evt, int levelId, int score) {
    // Each report becomes two social events. For ("LevelFailed", 5, 1) the first has the fixed
    // name, with "LevelFailed", 5 and 1 as parameters; the second is named "LevelFailed" and
    // carries only the level.
    SocialAppEvents::LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                                 {{"fb_description", evt}, {"fb_level", levelId}, {"fb_num_items", score}});
    SocialAppEvents::LogAppEvent(evt, std::nullopt, {{"LevelAll_Test", levelId}});
}

}  // namespace game
