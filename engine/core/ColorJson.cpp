/*
 * Turns a JSON array or hex string into a colour and gives up on the whole value at the first bad
 * part. Channels start at 1, so a colour written without alpha is opaque.
 */
#include "engine/core/ColorJson.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> ParseColor(const nlohmann::json& value) {
    float channels[4] = {1, 1, 1, 1};
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The negated comparison also rejects NaN, and the limit keeps the cast to float in
            // range. Values outside 0..1 are passed on unclamped.
            if (!value[i].is_number() ||
                !(std::abs(value[i].get<double>()) <= static_cast<double>(FLT_MAX))) {
                return std::nullopt;
            }
            channels[i] = static_cast<float>(value[i].get<double>());
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Takes two digits per channel: "#FF8000" gives 255, 128 and 0, hence 1.0, about 0.502 and
    // 0.0. The length check above guarantees that every pair is complete.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
