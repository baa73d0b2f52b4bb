#pragma once

// Shared by the fuzz targets: a check that stops the run with a crash libFuzzer reports, and
// silent logs (nearly every input is malformed; printing each report would slow the search).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

inline void QuietLogs() {
    engine::Log::SetLevel(engine::LogLevel::Off);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
