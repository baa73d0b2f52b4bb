/*
 * Checks the easing function against hand-worked points, one parameterised test per row of curve,
 * progress and expected value. Separate tests pin what holds for the whole range of curves, the
 * exact end points and the clamping outside 0 to 1, and which curve is the default.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MapsProgressAsTheCurveSays) {
    const auto& [ease, t, expected] = GetParam();
    EXPECT_NEAR(EaseValue(ease, t), expected, 1e-6f) << "t = " << t;
}

// Each row can be worked out by hand. InOutCubic at 0.75 is 1 - (2 * 0.25)^3 / 2 = 1 - 0.0625 =
// 0.9375, and OutSine at a third is sin(30 degrees) = 0.5.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValueTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 0.8f, 0.8f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::OutSine, 1.0f / 3.0f, 0.5f},
                      // 2^(10 (2t - 1)) / 2 below the middle, its mirror above.
                      EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}, EaseCase{Ease::InOutExpo, 0.5f, 0.5f},
                      EaseCase{Ease::InOutExpo, 0.75f, 0.984375f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}),
    [](const ::testing::TestParamInfo<EaseCase>& row) {
        // The curve's number and the point in thousandths: "Curve3_At500".
        return "Curve" + std::to_string(static_cast<int>(row.param.ease)) + "_At" +
               std::to_string(static_cast<int>(std::lround(row.param.t * 1000.0f)));
    });

// The loop walks the enumerators by number up to InOutExpo, so a curve added after that one is not
// covered until the bound moves.
TEST(EaseValue, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutExpo); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
        // Progress outside 0 to 1 is clamped, so overshooting the end by part of a frame still
        // gives exactly the end value.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EaseValue, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
