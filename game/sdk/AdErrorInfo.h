#pragma once

#include <string>

namespace game {

/// Why a load or a display failed.
struct AdErrorInfo {
    int code = 0;
    std::string message;

    [[nodiscard]] std::string Details() const {
        return "code=" + std::to_string(code) + " message=" + message;
    }
};

}  // namespace game
