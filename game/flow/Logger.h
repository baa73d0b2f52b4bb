#pragma once

#include <exception>
#include <string_view>

namespace game {

/// The game log: writes to the engine's log at the matching level.
class Logger {
public:
    static void Log(std::string_view logInfo);
    static void LogWarning(std::string_view logInfo);
    static void LogError(std::string_view logInfo);
    static void LogException(const std::exception& exp);
};

}  // namespace game
