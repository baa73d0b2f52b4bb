/*
 * Holds one process-wide settings object and replaces it as a whole. Load fetches the text asset
 * and passes it to LoadFromText, which fills a local copy field by field and stores it only once
 * every field has been read. Any failure stores default settings instead, so values from an
 * earlier load do not survive a bad one. Readers get the stored object through Current.
 */
#include "game/sdk/SdkSettings.h"
#include "game/flow/Logger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

SdkSettings& Stored() {
    // Built on first use, so Current works before any load and then gives the defaults.
    static SdkSettings settings;
    return settings;
}

template <class T>
void ReadField(const nlohmann::json& json, const char* name, T& field) {
    // An absent key keeps the field's default. A value of the wrong type makes get throw, which
    // LoadFromText turns into a rejected file.
    if (auto found = json.find(name); found != json.end()) {
        field = found->get<T>();
    }
}

// The JSON reader would convert any number into the seed, and one past its range (1e20, -1) is
// undefined or silently wrapped: only a whole number that fits is a seed.
void ReadField(const nlohmann::json& json, const char* name, std::uint32_t& field) {
    if (auto found = json.find(name); found != json.end()) {
        // A literal such as 5.0 is stored as a float and -1 as a signed number, so both are
        // refused. The range test is done in 64 bits because the cast below would turn 4294967296
        // into 0.
        if (!found->is_number_unsigned() || found->get<std::uint64_t>() > UINT32_MAX) {
            throw std::runtime_error("not a whole number from 0 to 4294967295");
        }
        field = static_cast<std::uint32_t>(found->get<std::uint64_t>());
    }
}

}  // namespace

bool SdkSettings::Load(engine::Resources& resources) {
    auto asset = resources.Load<engine::TextAsset>(kResourcePath);
    if (!asset) {
        Logger::LogError("SdkSettings: \"{}\" not found; ads and analytics run unconfigured", kResourcePath);
        // Defaults mean empty keys, but fill rates of 1 and a seed of 1.
        Set({});
        return false;
    }
    return LoadFromText(asset->Text());
}

bool SdkSettings::LoadFromText(std::string_view json) {
    // Filled apart from the stored settings, so an error halfway leaves no mix of old and new
    // values.
    SdkSettings settings;
    try {
        const auto root = nlohmann::json::parse(json);
        // Text such as [1] is valid JSON in which find meets no keys; without this check it would
        // count as a successful load of defaults.
        if (!root.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        ReadField(root, "mobileAnalyticsAppKey", settings.mobileAnalyticsAppKey);
        ReadField(root, "mobileAnalyticsChannel", settings.mobileAnalyticsChannel);
        ReadField(root, "mediationSdkKey", settings.mediationSdkKey);
        ReadField(root, "interstitialAdUnitId", settings.interstitialAdUnitId);
        ReadField(root, "iconAdAppId", settings.iconAdAppId);
        ReadField(root, "iconAdAppKey", settings.iconAdAppKey);
        ReadField(root, "iconAdUnitId", settings.iconAdUnitId);
        ReadField(root, "interactiveGameKey", settings.interactiveGameKey);
        ReadField(root, "iconPlacement", settings.iconPlacement);
        ReadField(root, "bannerIconPlacement", settings.bannerIconPlacement);
        ReadField(root, "offerWallPlacement", settings.offerWallPlacement);
        ReadField(root, "privacyPolicyUrl", settings.privacyPolicyUrl);
        ReadField(root, "interstitialFillRate", settings.interstitialFillRate);
        ReadField(root, "iconAdFillRate", settings.iconAdFillRate);
        ReadField(root, "adSeed", settings.adSeed);
    } catch (const std::exception&) {
        // The parser's message may quote the text, which holds keys: say only where it failed.
        Logger::LogError(
            "SdkSettings: \"{}\" is not a valid settings object; ads and analytics run "
            "unconfigured",
            kResourcePath);
        Set({});
        return false;
    }
    Set(std::move(settings));
    return true;
}

void SdkSettings::Set(SdkSettings settings) {
    Stored() = std::move(settings);
}

const SdkSettings& SdkSettings::Current() {
    // The reference is to the one stored object, so a later Set changes what a holder of it sees.
    return Stored();
}

}  // namespace game
