/*
 * Defines the stages of a progression event and maps each to its lower-case text, usable in
 * constant expressions.
 */
#pragma once

#include <string_view>

namespace game {

/// The status of a game-analytics progression event.
enum class GAProgressionStatus { Start, Complete, Fail };

[[nodiscard]] constexpr std::string_view ProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "start";
        case GAProgressionStatus::Complete:
            return "complete";
        case GAProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value cast from outside the three enumerators.
    return "unknown";
}

}  // namespace game
