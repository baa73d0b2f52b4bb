/*
 * Exercises sequences, which place tweens, gaps and callbacks on one timeline, by stepping a small
 * world in frames of 1/8 s. Most checks compare a journal of time-stamped notes, or the target's
 * transform, with values worked out from the step durations. The cases cover how steps are placed,
 * looping, early ends through a kill or a destroyed target, real time against game time, and the
 * edits a sequence refuses.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;

class SequenceTest : public TweenFixture {
protected:
    /// Appends "what@seconds" with the game time at which it happened.
    std::function<void()> Note(std::string what) {
        // std::to_string prints six decimals, so 0.75 becomes "0.750000" and the first five
        // characters give "0.750". Times of 10 s or more would keep fewer decimals. The function
        // holds `this`, so it must not run after the fixture is gone.
        return [this, what] { journal.push_back(what + "@" + std::to_string(Now()).substr(0, 5)); };
    }

    std::vector<std::string> journal;
};

// The timeline is: move 0 to 0.5 s, with the joined value over 0 to 0.25 s; a gap until 0.75 s;
// scale 0.75 to 1.25 s. A joined step shares the start of the one before it and so adds nothing to
// the duration here.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunInTimelineOrder) {
    float joined = -1.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(tweens.MoveLocalX(target, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(tweens.Value(0.0f, 1.0f, 0.25f, [&](float v) { joined = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(Note("waited"))
        .Append(tweens.Scale(target, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("scaled")))
        .AppendCallback(Note("last"))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);

    Frames(2);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.5f);
    EXPECT_EQ(joined, 1.0f);  // joined: ran alongside the first step
    Frames(4);
    EXPECT_EQ(target.LocalPosition().x, 1.0f);
    EXPECT_EQ(target.LocalScale(), glm::vec3(1.0f));  // not reached yet
    EXPECT_THAT(journal, ElementsAre("waited@0.750"));
    Frames(2);
    EXPECT_EQ(target.LocalScale(), glm::vec3(1.5f));
    Frames(4);
    EXPECT_EQ(target.LocalScale(), glm::vec3(2.0f));
    // Three notes share the time 1.250, and their order is part of the contract: the step's own
    // completion, then the callback appended after it, then the completion of the sequence.
    EXPECT_THAT(journal, ElementsAre("waited@0.750", "scaled@1.250", "last@1.250", "done@1.250"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EachStepReadsItsStartWhenTheTimelineReachesIt) {
    // A sinking kettle: down to -2, then back to where it stood, then hidden.
    target.SetLocalPosition({3, 0, 0});
    // Both moves are created while y is 0. If the second read its start at creation, it would run
    // from 0 to 0 and y would be 0, not -1, at 0.75 s.
    tweens.NewSequence()
        .Append(tweens.MoveLocalY(target, -2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.MoveLocalY(target, 0.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { object.SetActive(false); });
    Frames(6);
    EXPECT_FLOAT_EQ(target.LocalPosition().y, -1.0f);  // half way back up from -2, not from 0
    EXPECT_TRUE(object.ActiveSelf());
    Frames(2);
    EXPECT_EQ(target.LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(SequenceTest, InsertPlacesStepsAtAbsoluteTimes) {
    Sequence sequence = tweens.NewSequence();
    // The move ends at 0.5 + 0.25 = 0.75 s, which sets the duration, and the appended callback
    // lands on that end. The callback at 0.25 s is added after the move yet runs first, because
    // time decides and not the order of the calls.
    sequence.Insert(0.5f, tweens.MoveLocalX(target, 1.0f, 0.25f))
        .InsertCallback(0.25f, Note("quarter"))
        .AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    Frames(8);
    EXPECT_THAT(journal, ElementsAre("quarter@0.250", "end@0.750"));
    EXPECT_EQ(target.LocalPosition().x, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindTheStepsAndRunTheCallbacksEveryRound) {
    int rounds = 0;
    int completions = 0;
    tweens.NewSequence()
        .Append(tweens.MoveLocalX(target, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++rounds; })
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.5f);
    // Six frames in all are 0.75 s: one full round of 0.5 s and half of the next. The same x as
    // before shows that the step was rewound.
    Frames(4);  // 0.25 s into the second round: back from the start
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.5f);
    EXPECT_EQ(rounds, 1);
    Frames(6);
    EXPECT_EQ(target.LocalPosition().x, 1.0f);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(completions, 1);
    // Eight more frames after the third round show that neither a fourth round nor a late callback
    // follows.
    Frames(8);
    EXPECT_EQ(rounds, 3);
}

TEST_F(SequenceTest, AnEndlessYoyoSequencePlaysBackAndForth) {
    Sequence sequence = tweens.NewSequence();
    sequence.Append(tweens.MoveLocalX(target, 1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Yoyo);
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};  // every half second
    for (const float x : expected) {
        Frames(4);
        EXPECT_FLOAT_EQ(target.LocalPosition().x, x) << "at " << Now();
    }
    // 400 frames are 50 s, or 50 legs of the yoyo, and the sequence must still be active after
    // them.
    Frames(400);
    EXPECT_TRUE(sequence.IsActive());
}

// The coin is destroyed at 0.375 s, when its own move has already ended at 0.25 s and the gap is
// running. The whole sequence still dies: the later move of another object never starts, and
// neither the callback nor the completion runs.
TEST_F(SequenceTest, DiesWithTheTargetOfAnyOfItsTweens) {
    GameObject& coin = world.CreateObject("Coin");
    Sequence sequence = tweens.NewSequence();
    sequence.Append(tweens.MoveLocalX(coin.GetTransform(), 1.0f, 0.25f))
        .AppendInterval(0.5f)
        .Append(tweens.MoveLocalX(target, 1.0f, 0.25f))
        .AppendCallback(Note("given back"))
        .OnComplete(Note("done"));
    Frames(3);
    world.Destroy(coin);
    Frames(10);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(target.LocalPosition().x, 0.0f);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAtOnce) {
    Sequence sequence = tweens.NewSequence();
    sequence.Append(tweens.MoveLocalX(target, 1.0f, 1.0f))
        .AppendCallback(Note("callback"))
        .Append(tweens.MoveLocalY(target, 2.0f, 1.0f))
        .OnComplete(Note("done"));
    Frames(1);
    // Completing by kill happens inside the call. Both moves jump to their ends and the notes
    // carry 0.125, the time of the kill, not the times planned on the timeline.
    sequence.Kill(true);
    EXPECT_EQ(target.LocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_THAT(journal, ElementsAre("callback@0.125", "done@0.125"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RealTimeDelayedCallIgnoresTheTimeScale) {
    tweens.DelayedCall(2.0f, Note("real")).SetRealTime();
    tweens.DelayedCall(2.0f, Note("game"));
    world.GetTime().SetTimeScale(0.0f);
    Frames(15);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("real@0.000"));
}

TEST_F(SequenceTest, RefusesStepsThatWouldBreakItsTimeline) {
    LogCapture capture;
    Tween running = tweens.MoveLocalX(target, 1.0f, 1.0f);
    Frames(1);
    Sequence late = tweens.NewSequence();
    Sequence sequence = tweens.NewSequence();
    late.Append(running);  // has already begun
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the tween has already begun"));

    Tween step = tweens.MoveLocalY(target, 1.0f, 0.25f);
    late.Append(step);
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "sequences do not nest"));
    sequence.Append(step);  // already in a sequence
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "sequences do not nest"));
    step.Kill();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "controlled by its sequence"));
    step.SetLoops(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SetLoops refused"));

    Frames(1);
    late.AppendInterval(1.0f);  // has begun
    // The five errors are: appending a begun tween, appending a step that already has a sequence,
    // killing a step, looping a step, and extending a sequence that has begun. An added message
    // anywhere above changes this count.
    EXPECT_EQ(capture.Count(LogLevel::Error), 5);
    Frames(1);
    EXPECT_EQ(target.LocalPosition().y, 1.0f);  // the step still ran with its sequence
}

}  // namespace
}  // namespace engine
