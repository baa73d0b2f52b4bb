#pragma once

#include <string>
#include <string_view>

namespace game {

/// Checks and repairs UTF-8 that comes from outside (table files, decrypted bytes), so that later
/// consumers (JSON, text rendering) never see broken sequences.
class Utf8Text {
public:
    /// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
    [[nodiscard]] static bool IsValid(std::string_view bytes);
    /// `bytes` with every ill-formed subsequence replaced by U+FFFD; a copy when already valid. O(n).
    [[nodiscard]] static std::string ToValid(std::string_view bytes);
};

}  // namespace game
