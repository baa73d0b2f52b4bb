/*
 * Mixes colours by normalised weights, and rejects input it cannot normalise before doing any
 * arithmetic.
 */
#include "game/tool/ColorHelper.h"
#include "game/flow/Logger.h"

#include <numeric>

namespace game {

std::optional<glm::vec4> ColorHelper::ColorBlend(std::span<const glm::vec4> colors,
                                                 std::span<const float> weight) {
    if (weight.size() < colors.size()) {
        Logger::LogError("ColorHelper ColorBlend: {} colours but only {} weights", colors.size(),
                         weight.size());
        return std::nullopt;
    }
    const float total = std::accumulate(weight.begin(), weight.end(), 0.0F);
    // Guards the division below; an empty weight list sums to 0 and ends here too.
    if (total == 0.0F) {
        Logger::LogError("ColorHelper ColorBlend: the weights add up to 0");
        return std::nullopt;
    }
    glm::vec4 blend(0.0F, 0.0F, 0.0F, 1.0F);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Weights 1 and 3 give shares 0.25 and 0.75. With no colours but a non-zero sum the loop
        // is skipped and the result is opaque black.
        const float share = weight[i] / total;
        blend.r += colors[i].r * share;
        blend.g += colors[i].g * share;
        blend.b += colors[i].b * share;
    }
    return blend;
}

}  // namespace game
