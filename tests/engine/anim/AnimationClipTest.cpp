/*
 * Checks that animation clips sample their curves correctly, read their JSON form and load as
 * resources. The sampling tests build curves in code and compare positions by distance and
 * rotations by angle. The JSON tests expect either a clip or null with an error line in the log.
 * The file tests go through a fixture that registers the animation kinds before anything is
 * loaded.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimAssetKinds.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

// Gives the angle in degrees between two unit rotations. Their dot product is the cosine of half
// the angle: for a quarter turn it is 0.7071, whose arc cosine is 45 degrees, doubled to 90. The
// absolute value makes q and -q equal, as they are the same rotation, and the cap at 1 keeps
// rounding from giving acos a value it answers with NaN.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(AnimationClip, PositionsInterpolateLinearlyAndHoldOutsideTheKeys) {
    BoneCurve curve{"Bone", {{2.0f, {4, 0, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {2, 2, 0}}}, {}};  // out of order
    AnimationClip clip(2.0f, false, {curve}, {});
    // Sampling uses the clip's own curve, since the clip puts the keys in time order; the local
    // curve keeps the order 2, 0, 1.
    const auto& sorted = clip.Curves()[0];
    struct Case {
        float time;
        glm::vec3 expected;
    };
    // At 1.5 the result lies halfway between (2, 2, 0) and (4, 0, 0), which is (3, 1, 0). Times -1
    // and 9 hold the first and last key.
    for (const Case& c :
         {Case{-1.0f, {0, 0, 0}}, Case{0.0f, {0, 0, 0}}, Case{0.25f, {0.5f, 0.5f, 0}}, Case{1.0f, {2, 2, 0}},
          Case{1.5f, {3, 1, 0}}, Case{2.0f, {4, 0, 0}}, Case{9.0f, {4, 0, 0}}}) {
        const glm::vec3 sampled = sorted.SamplePosition(c.time);
        EXPECT_NEAR(glm::distance(sampled, c.expected), 0.0f, kTolerance) << "at " << c.time;
    }
}

TEST(AnimationClip, RotationsSlerpAlongTheShorterArc) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The same end rotation written as its negative: a plain component blend would swing the long way.
    BoneCurve curve{"Bone", {}, {{0.0f, glm::quat(1, 0, 0, 0)}, {1.0f, -quarterTurn}}};
    // The tolerance is 0.05 degrees because acos is steep near 1: a dot product one float step
    // below 1 already reads as about 0.04 degrees.
    EXPECT_NEAR(
        AngleBetween(curve.SampleRotation(0.5f), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))),
        0.0f, 0.05f);
    EXPECT_NEAR(
        AngleBetween(curve.SampleRotation(0.25f), glm::angleAxis(glm::radians(22.5f), glm::vec3(0, 1, 0))),
        0.0f, 0.05f);
    EXPECT_NEAR(AngleBetween(curve.SampleRotation(1.0f), quarterTurn), 0.0f, 0.05f);
}

TEST(AnimationClip, EulerKeysTurnLikeTransformEulerAngles) {
    auto clip = AnimationClip::FromJson(
        nlohmann::json::parse(
            R"({"curves": [{"path": "", "rotation": [{"time": 0, "value": [30, 45, 60]}]}]})"),
        "test");
    ASSERT_NE(clip, nullptr);
    World world;
    world.CreateScene("Main");
    auto& probe = world.CreateObject("Probe").GetTransform();
    // The transform serves as the reference, so this test fixes that both read the three angles in
    // the same axis order, not what that order is.
    probe.SetLocalEulerAngles({30, 45, 60});
    EXPECT_NEAR(AngleBetween(clip->Curves()[0].SampleRotation(0.0f), probe.LocalRotation()), 0.0f, 0.05f);
}

TEST(AnimationClip, LengthDefaultsToTheLatestKeyOrEvent) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "curves": [{"path": "A", "position": [{"time": 0.5, "value": [0, 0, 0]}]}],
        "events": [{"time": 0.75, "function": "Hit"}]})"),
                                        "test");
    ASSERT_NE(clip, nullptr);
    // The document gives no length, so the later of the last key at 0.5 and the event at 0.75 sets
    // it. A missing "loop" means false.
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    EXPECT_FALSE(clip->Loop());
}

TEST(AnimationClip, BadDocumentsGiveAnErrorLineAndNoClip) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each text is valid JSON, so parse succeeds and the fault lies in the shape or a value. An
    // event at 2 in a clip of length 1 is refused because playback would not reach it, and a zero
    // quaternion because it has no direction to normalize.
    const Case cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({"curves": {}})", "\"curves\" must be an array"},
        {R"({"curves": [{"position": []}]})", "\"path\" must be text"},
        {R"({"curves": [{"path": "A", "position": [{"time": -1, "value": [0, 0, 0]}]}]})",
         "must not be negative"},
        {R"({"curves": [{"path": "A", "position": [{"time": 0, "value": [0, 0]}]}]})",
         "a position is [x, y, z]"},
        {R"({"curves": [{"path": "A", "rotation": [{"time": 0, "value": "up"}]}]})", "a rotation is Euler"},
        {R"({"curves": [{"path": "A", "rotation": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0, "w": 0}}]}]})",
         "must not be zero"},
        {R"({"length": 1, "events": [{"time": 2, "function": "Late"}]})", "would never fire"},
        {R"({"events": [{"time": 0}]})", "non-empty \"function\""},
        {R"({"length": "long"})", "\"length\" must be a number"},
        {R"({"loop": 1})", "\"loop\" must be true or false"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an error line from an earlier case from satisfying
        // the checks.
        LogCapture capture;
        EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::parse(c.json), "AnimationClip 'X'"), nullptr)
            << c.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "AnimationClip 'X'")) << c.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.fragment)) << c.json;
    }
}

class AnimationClipFiles : public ::testing::Test {
protected:
    // Runs after the members are built and before a test body, so Load already knows the kinds.
    AnimationClipFiles() { RegisterAnimAssetKinds(resources); }
    // Declared before resources, which takes it in its constructor and is destroyed first.
    MainThreadQueue completions;
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", completions};
};

TEST_F(AnimationClipFiles, LoadsByResourcePath) {
    auto clip = resources.Load<AnimationClip>("Anim/Wave");
    ASSERT_NE(clip, nullptr);
    // The name is the last part of the resource path, without the folder.
    EXPECT_EQ(clip->Name(), "Wave");
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_TRUE(clip->Loop());
    ASSERT_EQ(clip->Curves().size(), 2u);
    EXPECT_EQ(clip->Curves()[0].path, "Hips/Arm");
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].function, "Step");
}

TEST_F(AnimationClipFiles, TruncatedFileGivesAnErrorLineAndNull) {
    LogCapture capture;
    EXPECT_EQ(resources.Load<AnimationClip>("Anim/Bad/Truncated"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Truncated.anim': not valid JSON"));
}

}  // namespace
}  // namespace engine
