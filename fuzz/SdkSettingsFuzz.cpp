// Feeds arbitrary text as the SDK settings file: the reader must take a settings object or leave
// every setting empty, and never crash on a field of the wrong kind or size.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/sdk/SdkSettings.h"

namespace {

bool IsEmpty(const game::SdkSettings& settings) {
    const game::SdkSettings empty;
    return settings.mobileAnalyticsAppKey.empty() && settings.mediationSdkKey.empty() &&
           settings.privacyPolicyUrl.empty() && settings.interstitialFillRate == empty.interstitialFillRate &&
           settings.iconAdFillRate == empty.iconAdFillRate && settings.adSeed == empty.adSeed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::SdkSettings::Set({});
    const bool read = game::SdkSettings::LoadFromText(fuzz::AsText(data, size));
    const auto& settings = game::SdkSettings::Current();
    if (!read) {
        fuzz::Require(IsEmpty(settings));
    }
    return 0;
}
