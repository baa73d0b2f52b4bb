#pragma once

#include <string_view>

namespace game {

/// The game's switchable debug log. Shipped switched off: it discards what it is given.
class DebugCtrl {
public:
    static void LogError(std::string_view content);
    /// For builds that want the debug lines; off by default.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool Enabled();
};

}  // namespace game
