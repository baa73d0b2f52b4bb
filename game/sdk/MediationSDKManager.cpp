/*
 * Configures the local mediation service from the settings and starts it; the rest happens when
 * that service reports back. OnSdkInitialized then builds the interstitial controller in the
 * world's persistent scene and keeps a reference to it. ShowInter and AdInter go through that
 * reference, so before the report, or when there was no world, they answer false and null.
 */
#include "game/sdk/MediationSDKManager.h"
#include "game/flow/Logger.h"

#include "engine/core/World.h"
#include "game/sdk/SdkSettings.h"
#include "game/sdk/local/GameAnalytics.h"
#include "game/sdk/local/LocalMediationSdk.h"

namespace game {

void MediationSDKManager::Init() {
    const auto& settings = SdkSettings::Current();
    GameAnalytics::Initialize();
    // Registered before InitializeSdk, so the callback is in place even if the service reports
    // during that call.
    LocalMediationSdk::SetInitializedCallback(&MediationSDKManager::OnSdkInitialized);
    LocalMediationSdk::SetFillRate(settings.interstitialFillRate);
    LocalMediationSdk::SetSeed(settings.adSeed);
    LocalMediationSdk::SetSdkKey(settings.mediationSdkKey);
    LocalMediationSdk::SetUserId(kUserId);
    LocalMediationSdk::InitializeSdk();
}

void MediationSDKManager::OnSdkInitialized() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        Logger::LogError("Mediation: no world for the interstitial controller; interstitials stay off");
        return;
    }
    // The local service has no callback object of its own: the controller gets one that outlives levels.
    auto& object = world->CreateObject("MediationAdInter", nullptr, &world->PersistentScene());
    auto& inter = object.AddComponent<MediationAdInter>();
    // The unit id is assigned before InitializeInterstitialAds, so the controller starts with it.
    inter.adUnitId = SdkSettings::Current().interstitialAdUnitId;
    adInter = engine::Ref<MediationAdInter>(&inter);
    inter.InitializeInterstitialAds();
}

bool MediationSDKManager::ShowInter() {
    MediationAdInter* inter = adInter.Get();
    return inter != nullptr && inter->Show();
}

MediationAdInter* MediationSDKManager::AdInter() {
    return adInter.Get();
}

void MediationSDKManager::ResetForTests() {
    adInter = nullptr;
}

}  // namespace game
