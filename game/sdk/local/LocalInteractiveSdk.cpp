/*
 * Answers icon, interactive-ad, offer-wall and reward calls synchronously: the registered
 * callbacks run before the call that caused them returns. One shared InteractiveState holds those
 * callbacks, the initialised flag, the key values and the units still to be paid. SetCallbacks has
 * to come before Init for onInitialized to be heard, and Init has to succeed before an icon loads
 * or the offer wall opens. Credited units wait in the state until QueryReward drains them.
 */
#include "game/sdk/local/LocalInteractiveSdk.h"
#include "game/flow/Logger.h"

#include <map>
#include <string>

namespace game {
namespace {

struct InteractiveState {
    bool initialized = false;
    int pendingUnits = 0;
    LocalInteractiveSdk::Rect lastIconRect;
    // The transparent std::less<> lets HasKeyValue look up a string_view without building a
    // std::string.
    std::map<std::string, std::string, std::less<>> keyValues;
    InteractiveSdkCallbacks callbacks;
};

InteractiveState& State() {
    static InteractiveState state;
    return state;
}

void Other(std::string_view description) {
    if (auto& onOther = State().callbacks.onOther) {
        onOther(description);
    }
}

}  // namespace

void LocalInteractiveSdk::SetCallbacks(InteractiveSdkCallbacks callbacks) {
    State().callbacks = std::move(callbacks);
}

bool LocalInteractiveSdk::IsInitialized() {
    return State().initialized;
}

void LocalInteractiveSdk::Init(std::string_view gameKey) {
    auto& state = State();
    if (gameKey.empty()) {
        Other("initialisation failed: no game key");
        return;
    }
    state.initialized = true;
    if (state.callbacks.onInitialized) {
        state.callbacks.onInitialized();
    }
}

void LocalInteractiveSdk::SetKeyValue(std::string_view key, std::string_view value) {
    State().keyValues.insert_or_assign(std::string(key), std::string(value));
}

bool LocalInteractiveSdk::HasKeyValue(std::string_view key) {
    return State().keyValues.contains(key);
}

void LocalInteractiveSdk::LoadIcon(std::string_view placement) {
    auto& state = State();
    if (!state.initialized) {
        Logger::LogWarning("InteractiveSdk: icon load before initialisation ignored");
        return;
    }
    if (state.callbacks.onIconLoaded) {
        state.callbacks.onIconLoaded(std::string(placement));
    }
}

void LocalInteractiveSdk::ShowIcon(std::string_view /*placement*/, Rect rect) {
    State().lastIconRect = rect;
    Other("icon shown");
}

void LocalInteractiveSdk::OpenInteractive(std::string_view /*placement*/) {
    Other("interactive ad opened");
    Other("interactive ad closed");
}

bool LocalInteractiveSdk::IsOfferWallReady(std::string_view placement) {
    return State().initialized && !placement.empty();
}

void LocalInteractiveSdk::OpenOfferWall(std::string_view placement) {
    if (!IsOfferWallReady(placement)) {
        Other("offer wall failed to open");
        return;
    }
    Other("offer wall opened");
    // Fetched after the opened notice has run, so callbacks replaced during that notice are the
    // ones used here.
    if (auto& onClosed = State().callbacks.onOfferWallClosed) {
        onClosed();
    }
}

void LocalInteractiveSdk::QueryReward() {
    auto& state = State();
    // The units are taken and zeroed before a callback runs, so a handler that queries again
    // cannot be paid twice. Credits of 3 and 4 pay 7 once; the next query pays nothing.
    const int units = state.pendingUnits;
    state.pendingUnits = 0;
    Other("reward query answered");
    if (units > 0 && state.callbacks.onPayout) {
        state.callbacks.onPayout(units);
    }
}

void LocalInteractiveSdk::CreditOfferWallUnits(int units) {
    // Zero and negative amounts are dropped, so a credit cannot lower the balance.
    if (units > 0) {
        State().pendingUnits += units;
    }
}

LocalInteractiveSdk::Rect LocalInteractiveSdk::LastIconRect() {
    return State().lastIconRect;
}

void LocalInteractiveSdk::ResetForTests() {
    State() = InteractiveState{};
}

}  // namespace game
