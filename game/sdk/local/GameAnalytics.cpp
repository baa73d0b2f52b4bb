/*
 * Shapes design and progression events into JSON fields and passes them to
 * AnalyticsReportFile::Append under one service name. The initialised flag only makes repeated
 * starts harmless; the event methods do not check it, so whether an event is kept depends on the
 * report file's state.
 */
#include "game/sdk/local/GameAnalytics.h"
#include "game/flow/Logger.h"

#include "game/sdk/local/AnalyticsReportFile.h"

namespace game {
namespace {
bool initialized = false;
}  // namespace

void GameAnalytics::Initialize() {
    if (initialized) {
        return;
    }
    initialized = true;
    Logger::Log("GameAnalytics: initialised");
}

bool GameAnalytics::IsInitialized() {
    return initialized;
}

void GameAnalytics::NewDesignEvent(std::string_view eventName) {
    // An explicit empty object, since a default JSON value would be written as null.
    AnalyticsReportFile::Append(kServiceName, eventName, nlohmann::ordered_json::object());
}

void GameAnalytics::NewDesignEvent(std::string_view eventName, double value) {
    // A string paired with a value in braces is read as an object member, not as an array.
    AnalyticsReportFile::Append(kServiceName, eventName, {{"value", value}});
}

void GameAnalytics::NewDesignEvent(std::string_view eventName,
                                   const std::map<std::string, int>& customFields) {
    // Starts as an object so that an empty map gives {} and not null.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // The map is sorted by key and the ordered JSON keeps insertion order, so fields come out in
    // key order.
    for (const auto& [name, value] : customFields) {
        fields[name] = value;
    }
    AnalyticsReportFile::Append(kServiceName, eventName, std::move(fields));
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                        std::string_view progression02) {
    // Both progression values are strings here and stay quoted in the record.
    AnalyticsReportFile::Append(kServiceName, "progression",
                                {{"status", ProgressionStatusName(status)},
                                 {"progression01", progression01},
                                 {"progression02", progression02}});
}

void GameAnalytics::ResetForTests() {
    initialized = false;
}

}  // namespace game
