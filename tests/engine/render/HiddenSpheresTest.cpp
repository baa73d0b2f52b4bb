#include "engine/render/HiddenSpheres.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 200;

// The eye at the origin looking down -z (view = identity), 60 degrees across.
class HiddenSpheresTest : public ::testing::Test {
protected:
    std::vector<std::uint8_t> Find(const std::vector<float>& spheres, std::size_t& hiddenCount) {
        std::vector<std::uint8_t> hidden;
        hiddenCount = finder.Find(spheres, glm::mat4(1.0f), projection, kWidth, kHeight, hidden);
        return hidden;
    }

    HiddenSpheres finder;
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
};

TEST_F(HiddenSpheresTest, OnlyABallWhollyBehindANearerOneIsHidden) {
    struct Case {
        const char* name;
        std::vector<float> behind;  // centre, radius of the ball behind the big one
        std::uint8_t hidden;
    };
    const std::vector<Case> cases = {
        {"straight behind", {0.0f, 0.0f, -10.0f, 0.5f}, 1},
        {"behind, off the centre but inside", {0.6f, -0.4f, -10.0f, 0.5f}, 1},
        {"its edge peeks out beside", {1.6f, 0.0f, -10.0f, 0.5f}, 0},
        {"wholly beside", {4.0f, 0.0f, -10.0f, 0.5f}, 0},
        {"touching it from behind", {0.0f, 0.0f, -6.5f, 0.5f}, 1},
        // Its nearest point is nearer than the big one's rim: too close to call.
        {"within its depth", {0.0f, 0.0f, -5.2f, 0.3f}, 0},
        {"in front of it", {0.0f, 0.0f, -3.0f, 0.2f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> spheres = {0.0f, 0.0f, -5.0f, 1.0f};  // the big one, 5 ahead
        spheres.insert(spheres.end(), c.behind.begin(), c.behind.end());
        std::size_t count = 0;
        const auto hidden = Find(spheres, count);
        ASSERT_EQ(hidden.size(), 2u);
        EXPECT_EQ(hidden[0], 0);  // the big one is always in sight
        EXPECT_EQ(hidden[1], c.hidden);
        EXPECT_EQ(count, c.hidden);
    }
}

TEST_F(HiddenSpheresTest, BallsOffThePictureOrAtTheEyeAreKept) {
    const std::vector<float> spheres = {
        0.0f,  0.0f, -5.0f,  1.0f,  // big, ahead
        0.0f,  0.0f, 5.0f,   0.5f,  // behind the eye
        0.0f,  0.0f, -0.2f,  0.5f,  // around the eye
        30.0f, 0.0f, -10.0f, 0.5f,  // far off to the side
    };
    std::size_t count = 0;
    const auto hidden = Find(spheres, count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(hidden, std::vector<std::uint8_t>(4, 0));
}

// A ball behind two nearer ones side by side: hidden where they overlap over all of it, kept where
// it shows through the seam of two that only touch, or the gap of two apart.
TEST_F(HiddenSpheresTest, TheSeamBetweenTwoNearerBallsDecides) {
    struct Case {
        const char* name;
        float x;  // the two nearer balls at -x and +x
        std::uint8_t hidden;
    };
    const std::vector<Case> cases = {
        {"overlapping", 0.55f, 1},
        {"touching", 0.8f, 0},
        {"apart", 1.2f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> spheres = {-c.x,  0.0f, -5.0f, 0.8f, c.x,    0.0f,
                                            -5.0f, 0.8f, 0.0f,  0.0f, -10.0f, 0.3f};
        std::size_t count = 0;
        const auto hidden = Find(spheres, count);
        EXPECT_EQ(hidden[0], 0);
        EXPECT_EQ(hidden[1], 0);
        EXPECT_EQ(hidden[2], c.hidden);
    }
}

}  // namespace
}  // namespace engine
