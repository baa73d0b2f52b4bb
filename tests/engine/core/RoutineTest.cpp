/*
 * Checks how routines started on a component wait, resume, stop and fail, and how Time turns frame
 * lengths into game time and fixed steps. Routines run at once up to their first wait, and
 * RunFrame resumes them afterwards. The fixture supplies one host component, and most routines
 * write to its journal, so the lines show how far each got. The last tests drive Time directly,
 * without a world.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::ElementsAre;

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    FrameLoop loop{world};
    Scene& scene = world.CreateScene("Main", 0);
    GameObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();

    // Runs frames of equal length. At the default 0.1 s, a wait ends in the first frame whose
    // running total covers it.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(seconds);
        }
    }
};

// The journal is held by reference across waits, so it must outlive the routine.
Routine WaitGame(std::vector<std::string>& journal, float seconds) {
    journal.push_back("begin");
    co_await WaitSeconds{seconds};
    journal.push_back("end");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesAfterGameTime) {
    host.StartRoutine(WaitGame(journal, 0.25f));
    EXPECT_THAT(journal, ElementsAre("begin"));
    // Two frames make 0.2 s, short of 0.25 s; the third reaches 0.3 s and ends the wait.
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("begin", "end"));
}

TEST_F(RoutineTest, TimeScaleZeroPausesGameTimeWaitsButNotRealTimeOrFrameWaits) {
    auto game = host.StartRoutine(WaitGame(journal, 0.05f));
    auto real = host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitRealSeconds{0.05f};
        out.push_back("real");
    }(journal));
    auto frame = host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await NextFrame{};
        out.push_back("frame");
    }(journal));
    // From here game time stands still, so five frames add nothing to the 0.05 s wait. Real time
    // still gains 0.1 s a frame, which ends the real wait.
    world.GetTime().SetTimeScale(0.0f);
    Frames(5);
    EXPECT_TRUE(game.IsRunning());
    EXPECT_TRUE(real.IsDone());
    EXPECT_TRUE(frame.IsDone());
    EXPECT_THAT(journal, ElementsAre("begin", "real", "frame"));

    world.GetTime().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_TRUE(game.IsDone());
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    int steps = 0;
    host.StartRoutine([](int& count) -> Routine {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }(steps));
    EXPECT_EQ(steps, 1);
    // Zero-length frames show that the wait counts frames, not time: one step at the start plus
    // three makes 4.
    Frames(3, 0.0f);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndForANestedOne) {
    auto first = host.StartRoutine(WaitGame(journal, 0.15f));
    host.StartRoutine([](RoutineHandle other, std::vector<std::string>& out) -> Routine {
        co_await other;
        out.push_back("after-other");
        // Awaits a routine directly, without StartRoutine. It runs as part of this one, which goes
        // on once the nested routine has ended.
        co_await WaitGame(out, 0.1f);
        out.push_back("after-nested");
    }(first, journal));
    // The first wait of 0.15 s ends in the second frame; six frames leave room for the nested 0.1
    // s after it.
    Frames(6);
    EXPECT_THAT(journal, ElementsAre("begin", "end", "after-other", "begin", "end", "after-nested"));
}

TEST_F(RoutineTest, AwaitsATemporaryHandle) {
    host.StartRoutine([](Host& owner, std::vector<std::string>& out) -> Routine {
        // The handle is a temporary with no other owner. It lives in the coroutine's frame until
        // the whole await expression is finished, so the wait can rely on it.
        co_await owner.StartRoutine(WaitGame(out, 0.1f));
        out.push_back("after");
    }(host, journal));
    Frames(4);
    EXPECT_THAT(journal, ElementsAre("begin", "end", "after"));
}

TEST_F(RoutineTest, StopOneOrAll) {
    auto a = host.StartRoutine(WaitGame(journal, 0.1f));
    host.StartRoutine(WaitGame(journal, 0.1f));
    // Both routines have already written "begin"; stopping the first leaves a single "end".
    host.StopRoutine(a);
    EXPECT_TRUE(a.IsDone());
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin", "begin", "end"));

    journal.clear();
    host.StartRoutine(WaitGame(journal, 0.1f));
    host.StartRoutine(WaitGame(journal, 0.1f));
    host.StopAllRoutines();
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin", "begin"));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto deactivated = host.StartRoutine(WaitGame(journal, 0.1f));
    object.SetActive(false);
    EXPECT_TRUE(deactivated.IsDone());
    // Showing the object again does not revive the routine, so no "end" follows.
    object.SetActive(true);
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin"));

    auto destroyed = host.StartRoutine(WaitGame(journal, 0.5f));
    world.Destroy(object);
    // One frame of 0.1 s is far short of the 0.5 s wait, so the routine is done because its object
    // was destroyed. The object and host references dangle from here on.
    Frames(1);
    EXPECT_TRUE(destroyed.IsDone());
    Frames(10);
    EXPECT_THAT(journal, ElementsAre("begin", "begin"));
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopIt) {
    host.StartRoutine(WaitGame(journal, 0.1f));
    host.SetEnabled(false);
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin", "end"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    LogCapture capture;
    auto failing = host.StartRoutine([]() -> Routine {
        co_await NextFrame{};
        // Thrown after the wait, hence while the loop resumes the routine. It is logged there and
        // does not come out of RunFrame.
        throw std::runtime_error("boom");
    }());
    Frames(1);
    EXPECT_TRUE(failing.IsDone());
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    Time time;
    // A fixed step is 0.02 s: 0.05 s holds two, and 0.01 s is carried over.
    time.BeginFrame(0.05f);
    int steps = 0;
    while (time.NextFixedStep()) {
        ++steps;
    }
    EXPECT_EQ(steps, 2);
    time.BeginFrame(0.01f);  // 0.01 carried + 0.01 = one more step
    steps = 0;
    while (time.NextFixedStep()) {
        ++steps;
    }
    EXPECT_EQ(steps, 1);

    time.SetTimeScale(0.0f);
    time.BeginFrame(0.2f);
    EXPECT_FALSE(time.NextFixedStep());
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.2f);
    // The sum of 0.05 and 0.01; the paused frame adds nothing but still counts as a frame.
    EXPECT_NEAR(time.GameTime(), 0.06, 1e-6);
    EXPECT_EQ(time.FrameCount(), 3);
}

TEST(TimeTest, LongFramesAreClampedToTheMaximumDelta) {
    Time time;
    time.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), Time::kMaximumDeltaTime);
}

}  // namespace
}  // namespace engine
