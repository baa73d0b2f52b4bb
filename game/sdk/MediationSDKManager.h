#pragma once

#include "engine/core/Ref.h"
#include "game/sdk/MediationAdInter.h"

namespace game {

/// Starts the mediation service at application start and owns the reach to the one interstitial
/// controller. Main thread only.
class MediationSDKManager {
public:
    static constexpr const char* kUserId = "aaabbb";

    MediationSDKManager() = delete;

    /// Once, at application start, with a world present and SdkSettings loaded.
    static void Init();
    /// Shows the interstitial if one is loaded; false before the service has started.
    static bool ShowInter();
    /// The controller, or null until the service reported that it is initialised.
    [[nodiscard]] static MediationAdInter* AdInter();
    static void ResetForTests();

private:
    static void OnSdkInitialized();

    static inline engine::Ref<MediationAdInter> adInter;
};

}  // namespace game
