#pragma once

#include <string>

namespace game {

/// What the mediation service says of one interstitial. Holds no key or ad-unit identifier, so that
/// its details may be logged.
struct InterstitialAd {
    std::string networkName;
    int creativeId = 0;

    [[nodiscard]] std::string Details() const {
        return "network=" + networkName + " creative=" + std::to_string(creativeId);
    }
};

}  // namespace game
