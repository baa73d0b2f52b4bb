#pragma once

#include <fmt/format.h>

#include <exception>
#include <string_view>
#include <utility>

namespace game {

/// The game log, the one log channel of the game's code: writes to the engine's log at the matching
/// level. Each level takes a plain text, or a format string and its arguments as fmt does.
class Logger {
public:
    static void Log(std::string_view logInfo);
    static void LogWarning(std::string_view logInfo);
    static void LogError(std::string_view logInfo);
    static void LogException(const std::exception& exp);
    static void LogException(std::string_view logInfo);

    template <class... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args) {
        Log(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        LogWarning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        LogError(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void LogException(fmt::format_string<Args...> format, Args&&... args) {
        LogException(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
};

}  // namespace game
