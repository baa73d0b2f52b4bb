#pragma once

#include "game/sdk/IInterstitialPresenter.h"

namespace game {

/// Without a window: logs the interstitial and closes it at once.
class HeadlessInterstitialPresenter final : public IInterstitialPresenter {
public:
    bool Present(const InterstitialAd& ad, std::function<void()> onClosed) override;
};

}  // namespace game
