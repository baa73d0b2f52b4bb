#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <span>

namespace game {

/// Colour arithmetic on linear RGBA values in 0..1.
class ColorHelper {
public:
    /// The weighted mean of the colours' red, green and blue, each weight divided by the sum of all weights
    /// (extra weights count in the sum); alpha 1. Fewer weights than colours, or a zero weight sum, is
    /// reported and gives none.
    [[nodiscard]] static std::optional<glm::vec4> ColorBlend(std::span<const glm::vec4> colors,
                                                             std::span<const float> weight);
};

}  // namespace game
