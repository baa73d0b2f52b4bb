/*
 * Runs the start-up in dependency order: the services take their keys from SdkSettings::Current,
 * so the settings come first, and the report folder is set before any service can send an event,
 * which would otherwise be dropped.
 */
#include "game/sdk/SdkStartup.h"

#include "game/sdk/MediationSDKManager.h"
#include "game/sdk/QuellmarkAnalyticsSDK.h"
#include "game/sdk/SdkSettings.h"
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/sdk/local/LocalIconAdSdk.h"

namespace game {

void SdkStartup::OnApplicationStart(engine::Resources& resources, const std::filesystem::path& reportFolder) {
    (void)SdkSettings::Load(resources);  // missing settings are reported and leave the services off
    AnalyticsReportFile::SetReportFolder(reportFolder);
    MediationSDKManager::Init();
    LocalIconAdSdk::Start();
    QuellmarkAnalyticsSDK::OnGameStart();
}

}  // namespace game
