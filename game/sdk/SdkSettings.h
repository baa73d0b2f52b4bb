#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace game {

/// The keys, identifiers and addresses of the analytics and ad services, read from the resource
/// "Config/SdkSettings" (JSON). None of them is compiled in, and none is ever written to the log.
/// Process-wide; main thread only.
struct SdkSettings {
    static constexpr std::string_view kResourcePath = "Config/SdkSettings";

    std::string mobileAnalyticsAppKey;
    std::string mobileAnalyticsChannel;
    std::string mediationSdkKey;
    std::string interstitialAdUnitId;
    std::string iconAdAppId;
    std::string iconAdAppKey;
    std::string iconAdUnitId;
    std::string interactiveGameKey;
    std::string iconPlacement;
    std::string bannerIconPlacement;
    std::string offerWallPlacement;
    std::string privacyPolicyUrl;
    /// Local ad providers: the chance (0 to 1) that a request is filled, and the seed of their rolls.
    double interstitialFillRate = 1.0;
    double iconAdFillRate = 1.0;
    std::uint32_t adSeed = 1;

    /// Reads the settings from the resource; a missing or bad file leaves empty settings (reported).
    static bool Load(engine::Resources& resources);
    /// Replaces the settings with those in `json`; bad text leaves empty settings (reported, without
    /// quoting the text, as it holds keys). Returns whether the text was read.
    static bool LoadFromText(std::string_view json);
    static void Set(SdkSettings settings);
    [[nodiscard]] static const SdkSettings& Current();
};

}  // namespace game
