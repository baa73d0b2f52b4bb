#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {

/// A colour written in a data file: [r, g, b(, a)] with channels 0..1, or "#RRGGBB(AA)". None for
/// anything else.
[[nodiscard]] std::optional<Color> ParseColor(const nlohmann::json& value);

}  // namespace engine
