#pragma once

#include <functional>

#include "game/sdk/AdErrorInfo.h"
#include "game/sdk/InterstitialAd.h"

namespace game {

/// The six interstitial callbacks of the mediation service. Any may be empty.
struct InterstitialCallbacks {
    std::function<void(const InterstitialAd&)> onLoaded;
    std::function<void(const AdErrorInfo&)> onLoadFailed;
    std::function<void(const InterstitialAd&)> onDisplayed;
    std::function<void(const InterstitialAd&)> onClicked;
    std::function<void(const InterstitialAd&)> onHidden;
    std::function<void(const InterstitialAd&, const AdErrorInfo&)> onDisplayFailed;
};

}  // namespace game
