/*
 * Checks UTF-8 strictly, one sequence at a time, without building code points. IsValid stops at
 * the first ill-formed sequence; ToValid copies good sequences unchanged and writes one
 * replacement character for each bad prefix. Both loops step through the same helper, which needs
 * a position inside the input.
 */
#include "game/tool/Utf8Text.h"

#include <cstddef>
#include <cstdint>

namespace game {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `pos`, or 0 when it is ill-formed; `consumed` then tells how many
// bytes form the maximal ill-formed prefix, which becomes one replacement character.
std::size_t SequenceLength(std::string_view bytes, std::size_t pos, std::size_t& consumed) {
    const auto lead = static_cast<std::uint8_t>(bytes[pos]);
    // At least one byte is consumed even for a bad lead byte, so the loop in ToValid moves forward
    // on each pass.
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range: after E0 a value below A0 would be overlong,
        // and after ED a value above 9F would be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= bytes.size()) {
            return 0;
        }
        const auto next = static_cast<std::uint8_t>(bytes[pos + i]);
        if (next < low || next > high) {
            return 0;
        }
        low = 0x80;
        high = 0xBF;
        // For E2 82 41 this reaches 2 before 41 fails, so E2 82 becomes one replacement and 41 is
        // read afresh as a letter.
        consumed = i + 1;
    }
    return length;
}

}  // namespace

bool Utf8Text::IsValid(std::string_view bytes) {
    std::size_t pos = 0;
    std::size_t consumed = 0;
    while (pos < bytes.size()) {
        const std::size_t length = SequenceLength(bytes, pos, consumed);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string Utf8Text::ToValid(std::string_view bytes) {
    if (IsValid(bytes)) {
        return std::string(bytes);
    }
    std::string result;
    result.reserve(bytes.size() + 8);
    std::size_t pos = 0;
    std::size_t consumed = 0;
    while (pos < bytes.size()) {
        const std::size_t length = SequenceLength(bytes, pos, consumed);
        if (length == 0) {
            result += kReplacement;
            pos += consumed;
        } else {
            result.append(bytes.substr(pos, length));
            pos += length;
        }
    }
    return result;
}

}  // namespace game
