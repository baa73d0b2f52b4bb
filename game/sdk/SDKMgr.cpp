/*
 * Sends each level report to the debug log and the social service, and all but completion to
 * GameAnalytics as a design event whose value is the level. OnGameStart shares its services with
 * QuellmarkAnalyticsSDK, so it relies on both starts being repeatable.
 */
#include "game/sdk/SDKMgr.h"

#include "game/flow/DebugCtrl.h"
#include "game/sdk/QuellmarkAnalyticsSDK.h"
#include "game/sdk/local/GameAnalytics.h"
#include "game/sdk/local/SocialAppEvents.h"

namespace game {
namespace {

void SendSocial(std::string_view name, int levelId) {
    // One event per report, unlike QuellmarkAnalyticsSDK::SendFb, which sends two.
    SocialAppEvents::LogAppEvent(name, std::nullopt, {{"LevelAll_Test", levelId}});
}

}  // namespace

void SDKMgr::OnGameStart() {
    DebugCtrl::LogError("OnGameStart");
    // If the social service already runs, this only reports an activation; otherwise a failure
    // line goes to the debug log.
    QuellmarkAnalyticsSDK::InitSocial(&DebugCtrl::LogError);
    GameAnalytics::Initialize();
}

void SDKMgr::SendStart(int levelId, int /*score*/) {
    DebugCtrl::LogError("LevelStarted");
    SendSocial("LevelStarted", levelId);
    GameAnalytics::NewDesignEvent("LevelStarted", static_cast<double>(levelId));
}

void SDKMgr::SendReStart(int levelId, int /*score*/) {
    DebugCtrl::LogError("LevelRestart");
    SendSocial("LevelRestart", levelId);
    GameAnalytics::NewDesignEvent("LevelRestart", static_cast<double>(levelId));
}

void SDKMgr::SendFailed(int levelId, int /*score*/) {
    DebugCtrl::LogError("LevelFailed");
    SendSocial("LevelFailed", levelId);
    GameAnalytics::NewDesignEvent("LevelFailed", static_cast<double>(levelId));
}

void SDKMgr::SendComplete(int levelId, int /*score*/) {
    // Completion has no design event here, so GameAnalytics does not hear of it from this facade.
    DebugCtrl::LogError("LevelComplete");
    SendSocial("LevelComplete", levelId);
}

}  // namespace game
