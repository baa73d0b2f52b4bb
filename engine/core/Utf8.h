#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Decodes the UTF-8 code point that starts at `i` and moves `i` past it. A malformed sequence gives
/// `replacement` and leaves `i` after the bytes read so far, so decoding goes on at the next byte.
/// `i` must be less than `text.size()`.
[[nodiscard]] inline char32_t NextCodePoint(std::string_view text, std::size_t& i, char32_t replacement) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07u;
    } else {
        return replacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return replacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
    }
    return code;
}

}  // namespace engine
