#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "game/sdk/IInterstitialPresenter.h"
#include "game/sdk/InterstitialCallbacks.h"

namespace game {

/// Local ad-mediation service. Initialisation and loads complete at once; a load is filled with the
/// chance of the fill rate, rolled from a seeded generator, so runs repeat. At most one interstitial
/// is loaded at a time. Keys and ad-unit identifiers are kept, never logged. Main thread only.
class LocalMediationSdk {
public:
    LocalMediationSdk() = delete;

    static void SetSdkKey(std::string_view sdkKey);
    static void SetUserId(std::string_view userId);
    /// Replaces the initialised callback; called by InitializeSdk.
    static void SetInitializedCallback(std::function<void()> onInitialized);
    /// Fails (reported) without an SDK key; otherwise calls the initialised callback at once.
    static void InitializeSdk();
    [[nodiscard]] static bool IsInitialized();

    static void SetInterstitialCallbacks(InterstitialCallbacks callbacks);
    /// Answers with the loaded or load-failed callback before returning. Ignored while one is loaded.
    static void LoadInterstitial(std::string_view adUnitId);
    [[nodiscard]] static bool IsInterstitialReady(std::string_view adUnitId);
    /// Shows the loaded interstitial through the presenter: displayed, then hidden once it is closed
    /// (display failed if the presenter refuses). Nothing happens when none is loaded.
    static void ShowInterstitial(std::string_view adUnitId);

    /// Not owned; null restores the headless presenter.
    static void SetPresenter(IInterstitialPresenter* presenter);
    /// Chance 0 to 1 that a load is filled, and the seed of the rolls (restarts the sequence).
    static void SetFillRate(double fillRate);
    static void SetSeed(std::uint32_t seed);
    /// Called at each load request; for tests that time the retries.
    static void SetLoadObserver(std::function<void()> observer);
    static void ResetForTests();
};

}  // namespace game
