#include "engine/render/HiddenSpheres.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

// A crowd in blocks with random gaps and stragglers, checked against rays through every pixel
// centre: no ball that is the nearest one along some ray may be called hidden, and most of those
// deep inside the blocks are.
TEST_F(HiddenSpheresTest, NoBallSeenAtSomePixelIsCalledHidden) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.04f, 0.04f);
    std::vector<float> spheres;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 12; ++y) {
            for (int z = 0; z < 6; ++z) {
                if (random() % 7 == 0) {
                    continue;  // a gap to see through
                }
                spheres.insert(spheres.end(), {static_cast<float>(x) * 0.3f - 1.7f + jitter(random),
                                               static_cast<float>(y) * 0.3f - 1.7f + jitter(random),
                                               -6.0f - static_cast<float>(z) * 0.3f, 0.2f});
            }
        }
    }
    std::uniform_real_distribution<float> across(-3.0f, 3.0f);
    std::uniform_real_distribution<float> deep(-12.0f, -4.0f);
    for (int i = 0; i < 60; ++i) {
        spheres.insert(spheres.end(),
                       {across(random), across(random), deep(random), 0.1f + 0.2f * jitter(random)});
    }
    std::size_t count = 0;
    const auto hidden = Find(spheres, count);
    const std::size_t balls = spheres.size() / 4;
    EXPECT_GT(count, balls / 3);

    const float slope = 1.0f / projection[1][1];  // tan of half the view angle; the picture is square
    std::vector<bool> seen(balls, false);
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            const glm::vec3 ray((2.0f * (static_cast<float>(px) + 0.5f) / kWidth - 1.0f) * slope,
                                (2.0f * (static_cast<float>(py) + 0.5f) / kHeight - 1.0f) * slope, -1.0f);
            const glm::vec3 direction = glm::normalize(ray);
            float nearest = std::numeric_limits<float>::infinity();
            std::size_t front = balls;
            for (std::size_t i = 0; i < balls; ++i) {
                const glm::vec3 centre(spheres[i * 4], spheres[i * 4 + 1], spheres[i * 4 + 2]);
                const float along = glm::dot(centre, direction);
                const float miss = glm::dot(centre, centre) - along * along;
                const float radius = spheres[i * 4 + 3];
                if (miss < radius * radius && along - std::sqrt(radius * radius - miss) < nearest) {
                    nearest = along - std::sqrt(radius * radius - miss);
                    front = i;
                }
            }
            if (front < balls) {
                seen[front] = true;
            }
        }
    }
    for (std::size_t i = 0; i < balls; ++i) {
        if (seen[i]) {
            EXPECT_EQ(hidden[i], 0) << "ball " << i << " is in sight";
        }
    }
}

}  // namespace
}  // namespace engine
