/*
 * Drives single tweens frame by frame through the fixture's loop and compares the animated
 * properties with values worked out from the easing curve and the elapsed time. The frame length
 * is a binary fraction, so four frames are exactly half a second and many end values can be
 * compared for equality. The later tests turn to lifetime: who may end a tween, when its
 * completion callback runs, and what a handle does once its tween is gone.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using TweenTest = TweenFixture;

/// Degrees between two orientations (Euler angles have more than one spelling). Near 0 the float
/// arc cosine resolves only to about 0.05 degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same orientation, hence the absolute value. The cap at
    // 1 keeps a dot product rounded slightly above 1 from turning the arc cosine into NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(TweenTest, EasesWithTheDefaultAndEndsExactlyOnTheEndValue) {
    target.SetLocalPosition({0, 1, 0});
    // The unchanged y shows that only the difference is eased: x goes 0 to 4 and reaches 4 * 0.75
    // = 3, z goes 0 to 8 and reaches 6, and y stays at 1.
    Tween move = tweens.MoveLocal(target, {4, 1, 8}, 1.0f);
    Frames(4);  // half way: OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(target.LocalPosition().z, 6.0f);
    EXPECT_TRUE(move.IsActive());
    Frames(4);
    EXPECT_EQ(target.LocalPosition(), glm::vec3(4, 1, 8));
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
    target.SetLocalPosition({1, 2, 3});
    tweens.MoveLocalY(target, -2.0f, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(target.LocalPosition().y, 0.0f);
    // A tween that wrote the whole position from its own start would put x back to 1 in the next
    // frame.
    target.SetLocalPosition({7, target.LocalPosition().y, 3});  // someone else moves x meanwhile
    Frames(2);
    EXPECT_EQ(target.LocalPosition(), glm::vec3(7, -2, 3));
}

TEST_F(TweenTest, WorldMoveOfAChildLandsOnTheWorldPoint) {
    GameObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& child = world.CreateObject("Child", &parent.GetTransform());
    tweens.Move(child.GetTransform(), {0, 0, 5}, 0.5f);
    // The parent moves during the first half of the child's tween. Aiming at a local position
    // fixed at the start would leave the child 2 off in z, so the world point has to be honoured
    // while the parent moves.
    tweens.MoveZ(parent.GetTransform(), 2.0f, 0.25f);
    Frames(4);
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(parent.GetTransform().Position(), glm::vec3(10, 0, 2));
}

TEST_F(TweenTest, RotationTakesTheShorterWayOnEachAxis) {
    target.SetLocalEulerAngles({0, 0, 0});
    // Going up to 270 would pass 135 half way. The shorter way is a turn of -90, so half way is
    // -45.
    tweens.RotateLocal(target, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);  // i.e. -90
    Frames(4);
    const glm::quat halfWay = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0));
    EXPECT_LT(AngleBetween(target.LocalRotation(), halfWay), 0.1f);
    Frames(4);
    const glm::quat end = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    EXPECT_LT(AngleBetween(target.LocalRotation(), end), 0.1f);
}

TEST_F(TweenTest, ScaleColourOpacityAndValuesThroughFunctions) {
    Color tint = Color::Black();
    float opacity = 1.0f;
    float fill = -1.0f;
    // The first three tweens last 1 s and are half done after four frames: scale 1 to 3 gives 2,
    // and alpha 1 to 0 gives 0.5. The last one takes 2 s, so it is at a quarter, where the curve
    // gives 2^-5 / 2 = 0.015625.
    tweens.Scale(target, 3.0f, 1.0f).SetEase(Ease::Linear);
    tweens
        .TweenColor(
            &object, [&] { return tint; }, [&](const Color& c) { tint = c; }, {1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .Fade(
            &object, [&] { return opacity; }, [&](float a) { opacity = a; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens.Value(&object, 0.0f, 1.0f, 2.0f, [&](float v) { fill = v; }).SetEase(Ease::InOutExpo);
    Frames(4);
    EXPECT_EQ(target.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_FLOAT_EQ(opacity, 0.5f);
    EXPECT_NEAR(fill, 0.015625f, 1e-6f);  // a quarter of the way: slow start
    Frames(4);
    EXPECT_FLOAT_EQ(fill, 0.5f);
    Frames(8);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(tint, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
    tweens.MoveLocalX(target, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(target.LocalPosition().x, 0.0f);
    target.SetLocalPosition({2, 0, 0});
    Frames(2);  // the delay ends here: starts from 2
    EXPECT_EQ(target.LocalPosition().x, 2.0f);
    // Half of the 1 s move from 2 to 10 gives 2 + 4 = 6. Had the start been read at creation, it
    // would be 5.
    Frames(4);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 6.0f);
}

TEST_F(TweenTest, TheTweenStartedLastWinsOnTheSameProperty) {
    tweens.MoveLocalX(target, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    tweens.MoveLocalX(target, -10.0f, 1.0f).SetEase(Ease::Linear);
    // The first tween is due to end at 1 s and the second one frame later, so 20 frames outlast
    // both and the later target has to be what remains.
    Frames(20);
    EXPECT_EQ(target.LocalPosition().x, -10.0f);
}

struct YoyoCase {
    int frames;  // of 1/8 s since the start
    float angle;
};

TEST_F(TweenTest, EndlessYoyoSwingsBackAndForthAndNeverCompletes) {
    // A swinging obstacle: -80 to 80 degrees about x in 2 s, back in 2 s, forever.
    target.SetLocalEulerAngles({-80, 0, 0});
    int completions = 0;
    tweens.RotateLocal(target, {80, 0, 0}, 2.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // One leg is 16 frames and covers 160 degrees, or 10 degrees a frame. Frame 36 is 4 frames
    // into the third leg: -80 + 40 = -40. Frame 400 ends leg 25, an odd one, so it stands at 80,
    // and 4 frames later it is back at 40.
    const YoyoCase cases[] = {{8, 0},  {16, 80}, {24, 0},   {32, -80}, {36, -40},
                              {40, 0}, {48, 80}, {400, 80}, {404, 40}};
    int done = 0;
    for (const auto& [frames, angle] : cases) {
        // The table counts frames from the start, so only the difference from the previous row is
        // run.
        Frames(frames - done);
        done = frames;
        const glm::quat expected = glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
        EXPECT_LT(AngleBetween(target.LocalRotation(), expected), 0.1f) << "after " << frames << " frames";
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartEachRoundAndCompleteOnce) {
    float value = -1.0f;
    int completions = 0;
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnComplete([&] { ++completions; });
    // 12 frames are 1.5 s, the middle of the second round. Completion waits for the last round and
    // does not run at the end of the first.
    Frames(12);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
    Frames(4);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    Frames(20);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionCallbackRunsOnceAndKillDecidesWhetherItRuns) {
    int moved = 0;
    int killedQuietly = 0;
    int killedComplete = 0;
    tweens.MoveLocalX(target, 1.0f, 0.5f).OnComplete([&] { ++moved; });
    Tween quiet = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { ++killedQuietly; });
    float value = 0.0f;
    Tween complete =
        tweens.Value(0.0f, 4.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++killedComplete; });
    Frames(1);
    quiet.Kill();
    complete.Kill(true);
    // The second kill finds the tween already ended, so the completion count must stay at 1.
    complete.Kill(true);
    EXPECT_FALSE(quiet.IsActive());
    EXPECT_FALSE(complete.IsActive());
    EXPECT_EQ(value, 4.0f);
    Frames(10);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(killedQuietly, 0);
    EXPECT_EQ(killedComplete, 1);
}

TEST_F(TweenTest, KillByObjectStopsItsTweensOnly) {
    GameObject& other = world.CreateObject("Other");
    float opacity = 1.0f;
    tweens.MoveLocalX(target, 1.0f, 1.0f);
    tweens.Fade(
        &object, [&] { return opacity; }, [&](float a) { opacity = a; }, 0.0f, 1.0f);
    tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLink(&object);
    Tween untouched = tweens.MoveLocalX(other.GetTransform(), 1.0f, 1.0f);
    // The three are tied to the object in different ways: as the target of a move, as the owner
    // passed to a fade, and through SetLink. No frame has run yet, so position and opacity keep
    // their starting values.
    EXPECT_EQ(tweens.Kill(object), 3);
    Frames(2);
    EXPECT_EQ(target.LocalPosition().x, 0.0f);
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, DiesSilentlyWithItsTargetOrOwner) {
    int completions = 0;
    int writes = 0;
    Tween move = tweens.MoveLocalX(target, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween value =
        tweens.Value(&object, 0.0f, 1.0f, 1.0f, [&](float) { ++writes; }).OnComplete([&] { ++completions; });
    Frames(1);
    const int writesBefore = writes;
    world.Destroy(object);
    // Destruction is deferred to the end of the frame, so the tween still writes once in this
    // frame. That is the + 1 in the check on the writes below.
    Frames(1);  // the object goes at the end of this frame
    Frames(10);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroPausesGameTimeTweensButNotRealTimeOnes) {
    float game = -1.0f;
    float real = -1.0f;
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
    Frames(2);
    world.GetTime().SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    world.GetTime().SetTimeScale(0.5f);
    Frames(2);
    // Game time adds 0.25 s at full scale, nothing while paused and 2 * 0.125 * 0.5 = 0.125 s at
    // half scale, 0.375 in all. Real time adds 0.25 s in each of the three stretches.
    EXPECT_FLOAT_EQ(game, 0.375f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, PauseHoldsATweenUntilPlay) {
    Tween move = tweens.MoveLocalX(target, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.5f);
    // Half of the 0.5 s move was left when it was paused. Two frames finish it, so the paused
    // frames do not count as elapsed time.
    move.Play();
    Frames(2);
    EXPECT_EQ(target.LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Tween first = tweens.MoveLocalX(target, 1.0f, 0.125f);
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    Tween second = tweens.MoveLocalX(target, 5.0f, 1.0f);
    first.Kill();
    // If this reached the second tween, it would loop without end and still be active after its 1
    // s. The end checked below is what shows that the old handle is inert.
    first.SetEase(Ease::Linear).SetLoops(-1);
    EXPECT_TRUE(second.IsActive());
    Frames(8);
    EXPECT_EQ(target.LocalPosition().x, 5.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    int chained = 0;
    Tween other = tweens.MoveLocalY(target, 9.0f, 10.0f);
    // The callback runs while the tweens are being updated, and there it both kills one and adds
    // one. The captured locals are declared before the frames run and outlive them.
    tweens.MoveLocalX(target, 1.0f, 0.125f).OnComplete([&] {
        other.Kill();
        tweens.MoveLocalZ(target, 2.0f, 0.125f).OnComplete([&] { ++chained; });
    });
    Frames(3);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(target.LocalPosition().z, 2.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, RefusesFunctionTweensWithoutALiveOwnerAndSurvivesAThrowingCallback) {
    LogCapture capture;
    Tween refused = tweens.Fade(
        Ref<GameObject>(), [] { return 1.0f; }, [](float) {}, 0.0f, 1.0f);
    EXPECT_FALSE(refused.IsActive());
    refused.SetEase(Ease::Linear).OnComplete([] {});  // harmless on an empty handle
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Fade refused"));

    // The throwing tween is created before `next`, so an exception that escaped its callback could
    // stop the update before `next` had its turn. It has to be logged and the rest carried on.
    tweens.Value(0.0f, 1.0f, 0.125f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
    Tween next = tweens.MoveLocalX(target, 1.0f, 0.25f);
    Frames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(target.LocalPosition().x, 1.0f);
    EXPECT_FALSE(next.IsActive());
}

}  // namespace
}  // namespace engine
