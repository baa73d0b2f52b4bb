#pragma once

#include <cstdint>

#include "engine/input/PointerEvent.h"

namespace engine {

/// One line of a pointer script: `event` is delivered in frame `frame` (0 = the first `BeginFrame()`).
struct PointerScriptStep {
    std::int64_t frame = 0;
    PointerEvent event;

    bool operator==(const PointerScriptStep&) const = default;
};

}  // namespace engine
