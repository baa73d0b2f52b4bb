#pragma once

#include <functional>

#include "game/sdk/InterstitialAd.h"

namespace game {

/// Puts a full-screen interstitial in front of the player.
class IInterstitialPresenter {
public:
    virtual ~IInterstitialPresenter() = default;
    /// Shows `ad`; returns false when it cannot be shown. When it returns true, `onClosed` must be
    /// called exactly once, on the main thread, when the player has closed the ad (it may be called
    /// before Present returns).
    virtual bool Present(const InterstitialAd& ad, std::function<void()> onClosed) = 0;
};

}  // namespace game
