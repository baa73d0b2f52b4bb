/*
 * Forwards labelled events to the shared report file once Start has been given both a key and a
 * channel. Start, the log switch and OnEvent meet in one process-wide MobileState, and the channel
 * stored by Start is attached to each event.
 */
#include "game/sdk/local/MobileAnalytics.h"
#include "game/flow/Logger.h"

#include <string>

#include "game/sdk/local/AnalyticsReportFile.h"

namespace game {
namespace {

struct MobileState {
    bool started = false;
    bool logEnabled = false;
    std::string channel;
};

MobileState& State() {
    static MobileState state;
    return state;
}

}  // namespace

void MobileAnalytics::Start(std::string_view appKey, std::string_view channel) {
    auto& state = State();
    if (appKey.empty() || channel.empty()) {
        Logger::LogError("MobileAnalytics: no application key or channel in the settings; not started");
        // A failed Start also stops a service that was already running, so its later events are
        // dropped.
        state.started = false;
        return;
    }
    state.started = true;
    state.channel = channel;
}

bool MobileAnalytics::IsStarted() {
    return State().started;
}

void MobileAnalytics::SetLogEnabled(bool enabled) {
    State().logEnabled = enabled;
}

void MobileAnalytics::OnEvent(std::string_view eventId, std::string_view label) {
    auto& state = State();
    if (!state.started) {
        return;
    }
    // The switch affects only the log line; the event is written to the report file either way.
    if (state.logEnabled) {
        Logger::Log("MobileAnalytics: {} ({})", eventId, label);
    }
    AnalyticsReportFile::Append(kServiceName, eventId, {{"label", label}, {"channel", state.channel}});
}

void MobileAnalytics::ResetForTests() {
    State() = MobileState{};
}

}  // namespace game
