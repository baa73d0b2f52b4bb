/*
 * Imitates a social network's event service: initialisation is answered at once and events go to
 * the shared report file. SocialState keeps the outcome, the forced-failure switch and the hide
 * callback, which SetGameShown calls. Writing events does not depend on Init having run.
 */
#include "game/sdk/local/SocialAppEvents.h"

#include "game/sdk/local/AnalyticsReportFile.h"

namespace game {
namespace {

struct SocialState {
    bool initialized = false;
    bool initFails = false;
    SocialAppEvents::HideCallback onHide;
};

SocialState& State() {
    static SocialState state;
    return state;
}

}  // namespace

bool SocialAppEvents::IsInitialized() {
    return State().initialized;
}

void SocialAppEvents::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    auto& state = State();
    state.onHide = std::move(onHideUnity);
    // Recomputed on each call, so a forced failure also ends an earlier success. The state is set
    // before the callback, which can therefore read it through IsInitialized.
    state.initialized = !state.initFails;
    if (onInitComplete) {
        onInitComplete(state.initialized);
    }
}

void SocialAppEvents::ActivateApp() {
    AnalyticsReportFile::Append(kServiceName, kActivateAppEvent, nlohmann::ordered_json::object());
}

void SocialAppEvents::LogAppEvent(std::string_view logEvent, std::optional<double> valueToSum,
                                  nlohmann::ordered_json parameters) {
    // A list or a number would throw on the string key below, so anything but an object is
    // replaced by an empty one and its content dropped.
    if (!parameters.is_object()) {
        parameters = nlohmann::ordered_json::object();
    }
    // Overwrites a parameter of the same name.
    if (valueToSum) {
        parameters["_valueToSum"] = *valueToSum;
    }
    AnalyticsReportFile::Append(kServiceName, logEvent, std::move(parameters));
}

void SocialAppEvents::SetGameShown(bool isGameShown) {
    if (auto& onHide = State().onHide) {
        onHide(isGameShown);
    }
}

void SocialAppEvents::SetInitFailsForTests(bool fails) {
    State().initFails = fails;
}

void SocialAppEvents::ResetForTests() {
    State() = SocialState{};
}

}  // namespace game
