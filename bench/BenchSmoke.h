#pragma once

#include <cstdlib>
#include <string_view>

namespace bench {

/// The test command's smoke run (MARBLEMOB_BENCH_SMOKE=1): every benchmark once, at its smallest
/// size, so that a broken one is noticed in seconds. Figures come from runs without it.
inline bool Smoke() {
    static const bool smoke = [] {
        const char* value = std::getenv("MARBLEMOB_BENCH_SMOKE");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return smoke;
}

}  // namespace bench
