#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/sdk/GAProgressionStatus.h"

namespace game {

/// Local game-analytics service: design and progression events, written to the report file under
/// the service name "game_analytics". Process-wide; main thread only.
class GameAnalytics {
public:
    static constexpr std::string_view kServiceName = "game_analytics";

    GameAnalytics() = delete;

    /// Several parts of the start-up ask for it; the first request initialises, the rest are one.
    static void Initialize();
    [[nodiscard]] static bool IsInitialized();
    /// Fields: none.
    static void NewDesignEvent(std::string_view eventName);
    /// Fields: {"value": value}.
    static void NewDesignEvent(std::string_view eventName, double value);
    /// Fields: the custom fields, by name.
    static void NewDesignEvent(std::string_view eventName, const std::map<std::string, int>& customFields);
    /// Event "progression"; fields {"status", "progression01", "progression02"}.
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02);
    static void ResetForTests();
};

}  // namespace game
