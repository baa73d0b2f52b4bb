/*
 * Presents an interstitial without drawing anything: logs the ad's details, calls onClosed if set,
 * and reports success.
 */
#include "game/sdk/HeadlessInterstitialPresenter.h"

#include "engine/core/Log.h"

namespace game {

bool HeadlessInterstitialPresenter::Present(const InterstitialAd& ad, std::function<void()> onClosed) {
    engine::Log::Info("Interstitial: shown headless ({}), closed at once", ad.Details());
    if (onClosed) {
        onClosed();
    }
    return true;
}

}  // namespace game
