#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The callbacks of the interactive-ad and offer-wall service. Any may be empty. Placements are
/// passed so that the facade can tell them apart; they must not be logged.
struct InteractiveSdkCallbacks {
    std::function<void()> onInitialized;
    std::function<void(const std::string& placement)> onIconLoaded;
    std::function<void(const std::string& placement)> onIconLoadFailed;
    std::function<void()> onOfferWallClosed;
    /// Payout units earned since the last query.
    std::function<void(int rewards)> onPayout;
    /// Every other event (init failed, icon shown or clicked, interactive ad opened or closed, offer
    /// wall opened, reward query answered, ...), described without identifiers.
    std::function<void(std::string_view description)> onOther;
};

}  // namespace game
