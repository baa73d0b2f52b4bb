/*
 * Checks the weighted colour blend: its results, and the errors for weights that cannot be used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/tool/ColorHelper.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A failed ASSERT leaves only this helper, which is enough to avoid reading an empty optional.
void ExpectColor(const std::optional<glm::vec4>& actual, const glm::vec4& expected) {
    ASSERT_TRUE(actual.has_value());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ((*actual)[i], expected[i]) << "channel " << i;
    }
}

TEST(ColorHelper, BlendWeighsEachChannelAndSetsAlphaOne) {
    // Weights 1 and 3 add up to 4, so red gets 1/4 and blue 3/4. The alphas 1 and 0.2 play no part
    // in the result.
    const std::vector<glm::vec4> redBlue{{1, 0, 0, 1}, {0, 0, 1, 0.2F}};
    const std::vector<float> oneThree{1, 3};
    ExpectColor(ColorHelper::ColorBlend(redBlue, oneThree), {0.25F, 0, 0.75F, 1});

    // Weights past the last colour still count in the sum.
    const std::vector<glm::vec4> grey{{0.5F, 0.5F, 0.5F, 0.5F}};
    // The one colour has weight 1 of a sum of 2, so 0.5 becomes 0.25.
    const std::vector<float> extra{1, 1};
    ExpectColor(ColorHelper::ColorBlend(grey, extra), {0.25F, 0.25F, 0.25F, 1});
}

TEST(ColorHelper, MissingOrZeroWeightsAreReported) {
    const std::vector<glm::vec4> two{{1, 0, 0, 1}, {0, 1, 0, 1}};
    const std::vector<float> one{1};
    // As many weights as colours, but their sum would be the divisor.
    const std::vector<float> zeros{0, 0};
    LogCapture capture;
    EXPECT_FALSE(ColorHelper::ColorBlend(two, one).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "2 colours but only 1 weights"));
    EXPECT_FALSE(ColorHelper::ColorBlend(two, zeros).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the weights add up to 0"));
}

}  // namespace
}  // namespace game
