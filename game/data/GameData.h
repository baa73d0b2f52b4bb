#pragma once

#include <cstdint>

namespace game {

/// The languages the progress store knows; the screens show English whatever is stored.
enum class LanguageType : std::int32_t {
    Chinese = 0,
    SimpleChinese = 1,
    ChineseTraditional = 2,
    English = 3,
    Russian = 4,
    Portuguese = 5,
    Vietnamese = 6,
    Japanese = 7,
};

/// The player's progress as read at start-up; written back on every change by `GameDataAdapter`.
struct GameData {
    /// The real level number, from 1; grows by one per won level.
    std::int32_t Level = 1;
    std::int32_t LanguageVal = static_cast<std::int32_t>(LanguageType::English);
    std::int32_t Coin = 0;
};

}  // namespace game
