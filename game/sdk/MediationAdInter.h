#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/sdk/AdErrorInfo.h"
#include "game/sdk/InterstitialAd.h"

namespace game {

/// Keeps one interstitial loaded: a failed load is tried again after 2, 4, 8, 16, 32 and then every
/// 64 seconds of game time; a successful load resets that. Lives in a scene object that survives
/// level changes.
class MediationAdInter : public engine::Component {
public:
    /// Registers the six callbacks with the mediation service and loads the first interstitial.
    void InitializeInterstitialAds();
    /// True when an interstitial was ready and is now being shown.
    bool Show();

    /// Seconds of game time before the next try after `retryAttempt` failures in a row.
    [[nodiscard]] static float RetryDelay(std::int32_t retryAttempt);
    [[nodiscard]] std::int32_t RetryAttempt() const { return retryAttempt; }

    /// The interstitial ad-unit identifier (from the settings); never logged.
    std::string adUnitId;

protected:
    void OnDestroy() override;

private:
    void LoadInterstitial();
    void OnInterstitialLoadedEvent(const InterstitialAd& adInfo);
    void OnInterstitialLoadFailedEvent(const AdErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const InterstitialAd& adInfo);
    void OnInterstitialHiddenEvent(const InterstitialAd& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const InterstitialAd& adInfo, const AdErrorInfo& errorInfo);

    std::int32_t retryAttempt = 0;
};

}  // namespace game
