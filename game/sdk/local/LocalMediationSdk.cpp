/*
 * Simulates ad mediation in one process-wide MediationState: a load request either fills the
 * single ad slot or reports an error, and showing empties the slot again through a presenter. An
 * SDK key has to be set before InitializeSdk, and loads fail until that has succeeded. Callbacks
 * run inside the calls that cause them, except the hidden one, which may come later when the
 * presenter closes the ad. Each shown or refused ad needs a new load before the next show.
 */
#include "game/sdk/local/LocalMediationSdk.h"
#include "game/flow/Logger.h"

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "game/sdk/local/HeadlessInterstitialPresenter.h"

namespace game {
namespace {

struct MediationState {
    std::string sdkKey;
    std::string userId;
    // The ad unit the slot was filled for; it is set and cleared together with loaded.
    std::string loadedUnit;
    std::optional<InterstitialAd> loaded;
    bool initialized = false;
    int creatives = 0;
    double fillRate = 1.0;
    std::mt19937 rng{1};
    std::function<void()> onInitialized;
    std::function<void()> loadObserver;
    InterstitialCallbacks callbacks;
    IInterstitialPresenter* presenter = nullptr;
};

MediationState& State() {
    static MediationState state;
    return state;
}

// Chosen anew on each call, so a presenter set or removed between two ads takes effect at the next
// show. The headless one is the fallback while none is set.
IInterstitialPresenter& Presenter() {
    static HeadlessInterstitialPresenter headless;
    auto* presenter = State().presenter;
    return presenter != nullptr ? *presenter : headless;
}

void FailLoad(AdErrorInfo error) {
    if (auto& onLoadFailed = State().callbacks.onLoadFailed) {
        onLoadFailed(error);
    }
}

}  // namespace

void LocalMediationSdk::SetSdkKey(std::string_view sdkKey) {
    State().sdkKey = sdkKey;
}

void LocalMediationSdk::SetUserId(std::string_view userId) {
    State().userId = userId;
}

void LocalMediationSdk::SetInitializedCallback(std::function<void()> onInitialized) {
    State().onInitialized = std::move(onInitialized);
}

void LocalMediationSdk::InitializeSdk() {
    auto& state = State();
    if (state.sdkKey.empty()) {
        Logger::LogError("Mediation: no SDK key in the settings; ads stay off");
        return;
    }
    state.initialized = true;
    if (state.onInitialized) {
        state.onInitialized();
    }
}

bool LocalMediationSdk::IsInitialized() {
    return State().initialized;
}

void LocalMediationSdk::SetInterstitialCallbacks(InterstitialCallbacks callbacks) {
    State().callbacks = std::move(callbacks);
}

void LocalMediationSdk::LoadInterstitial(std::string_view adUnitId) {
    auto& state = State();
    // Runs before every early return, so requests that are ignored or fail are observed as well.
    if (state.loadObserver) {
        state.loadObserver();
    }
    // A full slot ends the request without a callback, even when another ad unit is asked for.
    if (state.loaded) {
        return;
    }
    if (!state.initialized) {
        FailLoad({-1, "SDK not initialised"});
        return;
    }
    if (adUnitId.empty()) {
        FailLoad({-5, "no ad-unit identifier"});
        return;
    }
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    // Rolls lie in [0, 1), so with >= a rate of 1 always fills and a rate of 0 never does. At 0.25
    // a roll of 0.1 fills and a roll of 0.25 fails.
    if (roll(state.rng) >= state.fillRate) {
        FailLoad({204, "No fill"});
        return;
    }
    // Counted up only on a fill, so failed loads leave no gaps: the first filled ad is number 1.
    state.loaded = InterstitialAd{"local", ++state.creatives};
    state.loadedUnit = adUnitId;
    if (state.callbacks.onLoaded) {
        state.callbacks.onLoaded(*state.loaded);
    }
}

bool LocalMediationSdk::IsInterstitialReady(std::string_view adUnitId) {
    const auto& state = State();
    return state.loaded.has_value() && state.loadedUnit == adUnitId;
}

void LocalMediationSdk::ShowInterstitial(std::string_view adUnitId) {
    auto& state = State();
    if (!IsInterstitialReady(adUnitId)) {
        return;
    }
    // The ad is copied and the slot emptied before presenting, so a handler that asks for the next
    // load during the show can have it filled.
    const InterstitialAd ad = *state.loaded;
    state.loaded.reset();
    state.loadedUnit.clear();
    // The presenter may close the ad before it returns, or frames later (a window): the flags outlive
    // this call, and the hidden callback always follows the displayed one.
    struct Showing {
        bool presenting = true;
        bool closedEarly = false;
    };
    // Shared with the close callback, which the presenter may keep after this function has
    // returned.
    auto showing = std::make_shared<Showing>();
    auto onClosed = [showing, ad] {
        // A close during Present is only noted, because the displayed callback has not run yet. A
        // later close reports hidden directly, using the callbacks registered at that moment.
        if (showing->presenting) {
            showing->closedEarly = true;
        } else if (auto& onHidden = State().callbacks.onHidden) {
            onHidden(ad);
        }
    };
    // A refusal still uses up the ad, since the slot was emptied above.
    if (!Presenter().Present(ad, onClosed)) {
        if (auto& onDisplayFailed = state.callbacks.onDisplayFailed) {
            onDisplayFailed(ad, {-23, "the presenter could not show it"});
        }
        return;
    }
    // Cleared before the displayed callback, so a close from here on goes straight to onHidden.
    showing->presenting = false;
    if (state.callbacks.onDisplayed) {
        state.callbacks.onDisplayed(ad);
    }
    if (showing->closedEarly && state.callbacks.onHidden) {
        state.callbacks.onHidden(ad);
    }
}

void LocalMediationSdk::SetPresenter(IInterstitialPresenter* presenter) {
    State().presenter = presenter;
}

void LocalMediationSdk::SetFillRate(double fillRate) {
    State().fillRate = fillRate;
}

void LocalMediationSdk::SetSeed(std::uint32_t seed) {
    // The distribution is created per load and keeps nothing, so seeding the generator alone
    // restarts the rolls.
    State().rng.seed(seed);
}

void LocalMediationSdk::SetLoadObserver(std::function<void()> observer) {
    State().loadObserver = std::move(observer);
}

void LocalMediationSdk::ResetForTests() {
    State() = MediationState{};
}

}  // namespace game
