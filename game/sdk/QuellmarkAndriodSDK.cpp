/*
 * Forwards interstitial requests to MediationSDKManager and counts a button's design event only
 * when the ad was really shown.
 */
#include "game/sdk/QuellmarkAndriodSDK.h"

#include "game/sdk/MediationSDKManager.h"
#include "game/sdk/local/GameAnalytics.h"

namespace game {

void QuellmarkAndriodSDK::ShowInter(int pos) {
    if (!MediationSDKManager::ShowInter()) {
        return;
    }
    // Other positions still show the ad but send no event.
    if (pos == kPosContinue) {
        GameAnalytics::NewDesignEvent("Click_Continue");
    } else if (pos == kPosNoThanks) {
        GameAnalytics::NewDesignEvent("Click_nothank");
    }
}

void QuellmarkAndriodSDK::ShowVideo(const std::function<void(bool)>& reward) {
    // Calling an empty std::function would throw, so a caller may pass none.
    if (reward) {
        reward(false);
    }
}

}  // namespace game
