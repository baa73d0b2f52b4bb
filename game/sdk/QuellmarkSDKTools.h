#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/Logger.h"

namespace game {

/// Small tools kept with the analytics facade. Nothing in the game calls them today.
class QuellmarkSDKTools {
public:
    QuellmarkSDKTools() = delete;

    /// Time since 1970-01-01 00:00 UTC, rounded to whole seconds when `bflag`, else to milliseconds.
    [[nodiscard]] static std::int64_t GetTimeStamp(bool bflag);
    /// `value` / 1334 x `screenHeight` (pixels), cut to an integer: a height laid out for a 1334-pixel
    /// tall screen, scaled to this one.
    [[nodiscard]] static int ReviseValuesY(float value, int screenHeight);

    /// JSON text of `obj` (which needs an nlohmann `to_json`); none for no object (reported).
    template <class T>
    [[nodiscard]] static std::optional<std::string> NetSerialize(const T* obj) {
        if (obj == nullptr) {
            Logger::LogError("JsonHelper Serialize, obj is null!");
            return std::nullopt;
        }
        return nlohmann::json(*obj).dump();
    }
    /// The object read from JSON text; none for an empty text (reported) or text that does not
    /// read as a `T` (reported).
    template <class T>
    [[nodiscard]] static std::optional<T> NetDeserialize(std::string_view jsonStr) {
        if (jsonStr.empty()) {
            Logger::LogError("JsonHelper DerializeAsDic, jsonStr is null or empty!");
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(jsonStr).get<T>();
        } catch (const std::exception& error) {
            Logger::LogError("JsonHelper Deserialize failed: {}", error.what());
            return std::nullopt;
        }
    }
};

}  // namespace game
