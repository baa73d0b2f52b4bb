#pragma once

#include <string_view>

namespace game {

/// A lookup key as given by callers: surrounding white space does not count.
[[nodiscard]] constexpr std::string_view TrimmedKey(std::string_view key) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = key.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return key.substr(first, key.find_last_not_of(space) - first + 1);
}

}  // namespace game
