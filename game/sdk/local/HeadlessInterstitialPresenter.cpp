/*
 * Logs the ad and runs onClosed before Present returns, so a caller must have its own state ready
 * for the close before it calls.
 */
#include "game/sdk/local/HeadlessInterstitialPresenter.h"
#include "game/flow/Logger.h"

namespace game {

bool HeadlessInterstitialPresenter::Present(const InterstitialAd& ad, std::function<void()> onClosed) {
    Logger::Log("Interstitial: shown headless ({}), closed at once", ad.Details());
    if (onClosed) {
        onClosed();
    }
    return true;
}

}  // namespace game
