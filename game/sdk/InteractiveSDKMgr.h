#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Facade of the interactive-ad and offer-wall service, with the offer-wall payout into coins. The
/// game key and placements come from SdkSettings and are never logged. Main thread only.
class InteractiveSDKMgr {
public:
    /// The service entry that receives the game key.
    static constexpr std::string_view kAppKeyEntry = "APPKEY";
    /// The banner icon's height and its top's distance above the screen's bottom, in pixels.
    static constexpr float kBannerHeight = 100.0f;

    InteractiveSDKMgr() = delete;

    static void Init();
    static void LoadIcon();
    static void OpenInteractive();
    static void OpenOfferWall();
    [[nodiscard]] static bool IsIconReady() { return _isIconReady; }

    /// The screen size in pixels, for laying out the banner icon. Default 1280 x 720.
    static void SetScreenSize(float width, float height);
    /// Coins for `rewards` payout units: rewards / n, n the whole number in Param of BasicConfig row
    /// "1"; none (reported) when that row is missing or not a positive whole number.
    [[nodiscard]] static std::optional<int> CoinsForPayout(int rewards);
    static void ResetForTests();

private:
    static void OnInitialized();
    static void OnIconLoaded(const std::string& placement);
    static void OnIconLoadFailed(const std::string& placement);
    static void OnOfferWallClosed();
    static void OnPayout(int rewards);

    static inline bool _isIconReady = false;
    static inline float _screenWidth = 1280.0f;
    static inline float _screenHeight = 720.0f;
};

}  // namespace game
