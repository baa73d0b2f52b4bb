/*
 * Runs the load cycle of an interstitial through callbacks given to the mediation service. A
 * loaded ad waits for Show; once it is hidden, or fails to display, the next load is requested at
 * once. A failed load is retried after a delay that grows with the failures in a row. adUnitId has
 * to be set before InitializeInterstitialAds, since that call already loads with it.
 */
#include "game/sdk/MediationAdInter.h"

#include <algorithm>
#include <cmath>

#include "game/flow/DelayCall.h"
#include "game/flow/Logger.h"
#include "game/sdk/local/LocalMediationSdk.h"

namespace game {

void MediationAdInter::InitializeInterstitialAds() {
    LocalMediationSdk::SetInterstitialCallbacks({
        .onLoaded = [this](const InterstitialAd& ad) { OnInterstitialLoadedEvent(ad); },
        .onLoadFailed = [this](const AdErrorInfo& error) { OnInterstitialLoadFailedEvent(error); },
        .onDisplayed = [this](const InterstitialAd& ad) { OnInterstitialDisplayedEvent(ad); },
        .onClicked = [](const InterstitialAd&) {},
        .onHidden = [this](const InterstitialAd& ad) { OnInterstitialHiddenEvent(ad); },
        .onDisplayFailed = [this](
                               const InterstitialAd& ad,
                               const AdErrorInfo& error) { OnInterstitialAdFailedToDisplayEvent(ad, error); },
    });
    LoadInterstitial();
}

bool MediationAdInter::Show() {
    // Requests no load when nothing is ready; the callbacks alone keep the cycle going.
    if (!LocalMediationSdk::IsInterstitialReady(adUnitId)) {
        return false;
    }
    LocalMediationSdk::ShowInterstitial(adUnitId);
    return true;
}

float MediationAdInter::RetryDelay(std::int32_t attempt) {
    // Attempt 1 gives 2 s, attempt 3 gives 8 s, and 6 or more give 64 s. The lower bound turns a
    // negative attempt into 2^0 = 1 s.
    return std::exp2(static_cast<float>(std::clamp(attempt, 0, 6)));
}

void MediationAdInter::OnDestroy() {
    // The registered lambdas capture `this`; replacing them with an empty set keeps the service
    // from calling into a destroyed component.
    LocalMediationSdk::SetInterstitialCallbacks({});
}

void MediationAdInter::LoadInterstitial() {
    LocalMediationSdk::LoadInterstitial(adUnitId);
}

void MediationAdInter::OnInterstitialLoadedEvent(const InterstitialAd& adInfo) {
    retryAttempt = 0;
    Logger::Log("OnInterstitialLoadedEvent msg = " + adInfo.Details());
}

void MediationAdInter::OnInterstitialLoadFailedEvent(const AdErrorInfo& errorInfo) {
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
    ++retryAttempt;
    StartRoutine(DelayCall(RetryDelay(retryAttempt), [this] { LoadInterstitial(); }));
    Logger::Log("OnInterstitialLoadFailedEvent msg = " + errorInfo.Details());
}

void MediationAdInter::OnInterstitialDisplayedEvent(const InterstitialAd& adInfo) {
    Logger::Log("OnInterstitialDisplayedEvent msg = " + adInfo.Details());
}

void MediationAdInter::OnInterstitialHiddenEvent(const InterstitialAd& adInfo) {
    LoadInterstitial();
    Logger::Log("OnInterstitialHiddenEvent msg = " + adInfo.Details());
}

void MediationAdInter::OnInterstitialAdFailedToDisplayEvent(const InterstitialAd& adInfo,
                                                            const AdErrorInfo& errorInfo) {
    // Leaves retryAttempt alone, as it counts failed loads and not failed displays.
    LoadInterstitial();
    Logger::Log("OnInterstitialAdFailedToDisplayEvent msg = " + adInfo.Details() + " " + errorInfo.Details());
}

}  // namespace game
