/*
 * Simulates an icon-ad service with one ad slot and a seeded random generator. Start checks the
 * settings, seeds the rolls and makes the first request; Show empties the slot, and it is refilled
 * only when IsReady finds it empty and requests again. Everything shares one static state.
 */
#include "game/sdk/local/LocalIconAdSdk.h"
#include "game/flow/Logger.h"

#include <random>

#include "game/sdk/SdkSettings.h"

namespace game {
namespace {

struct IconAdState {
    bool initialized = false;
    bool ready = false;
    double fillRate = 1.0;
    std::mt19937 rng{1};
};

IconAdState& State() {
    static IconAdState state;
    return state;
}

}  // namespace

void LocalIconAdSdk::Start() {
    const auto& settings = SdkSettings::Current();
    auto& state = State();
    // One missing value of the three is enough to keep the service off.
    if (settings.iconAdAppId.empty() || settings.iconAdAppKey.empty() || settings.iconAdUnitId.empty()) {
        Logger::LogError(
            "IconAd: application id, key or unit id missing from the settings; icon ads stay off");
        state.initialized = false;
        return;
    }
    state.fillRate = settings.iconAdFillRate;
    // Its own sequence, so that icon requests do not shift the interstitial rolls.
    state.rng.seed(settings.adSeed + 1U);
    // Must be set before the first request, because Request does nothing while the service is off.
    state.initialized = true;
    Request();
}

bool LocalIconAdSdk::IsInitialized() {
    return State().initialized;
}

bool LocalIconAdSdk::IsReady() {
    auto& state = State();
    if (state.ready) {
        return true;
    }
    // The request may fill the slot at once, but this call still answers false; the next check
    // sees the ad.
    Request();
    return false;
}

bool LocalIconAdSdk::Show() {
    auto& state = State();
    if (!state.ready) {
        return false;
    }
    state.ready = false;
    Logger::Log("IconAd: interactive ad shown");
    return true;
}

void LocalIconAdSdk::Request() {
    auto& state = State();
    // A filled slot costs no roll, so repeated requests do not advance the random sequence.
    if (!state.initialized || state.ready) {
        return;
    }
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    // Rolls lie from 0 up to but not including 1, so a rate of 1 fills each request and 0 fills
    // none. At 0.25, a roll of 0.2 fills and 0.3 does not.
    state.ready = roll(state.rng) < state.fillRate;
}

void LocalIconAdSdk::SetFillRate(double fillRate) {
    State().fillRate = fillRate;
}

void LocalIconAdSdk::SetSeed(std::uint32_t seed) {
    // Uses the seed as given, whereas Start adds 1 to the configured one.
    State().rng.seed(seed);
}

void LocalIconAdSdk::ResetForTests() {
    // Also puts the generator back to its fixed seed, so tests repeat the same rolls.
    State() = IconAdState{};
}

}  // namespace game
