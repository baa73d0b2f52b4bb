/*
 * Checks which events a scripted backend hands out, in which frame and in what order. Each call of
 * TakeEvents stands for one frame, counted from 0, whether or not it has steps. Steps may be given
 * up front or added during play, provided their frame has not been taken yet. Steps of the same
 * frame come out in the order they were given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedPointerBackend.h"

namespace engine {
namespace {

// Advances the backend by one frame. The list is new each time, so it holds that frame's events
// alone.
std::vector<PointerEvent> Take(ScriptedPointerBackend& backend) {
    std::vector<PointerEvent> events;
    backend.TakeEvents(events);
    return events;
}

// The x value serves as a label that tells the steps apart in the expected lists.
PointerEvent Move(float x) {
    return {PointerEventKind::Move, {x, 0.0f}};
}

TEST(ScriptedPointerBackend, DeliversStepsAtTheirFramesInGivenOrder) {
    // Out of frame order on purpose; steps of frame 2 must keep their relative order.
    ScriptedPointerBackend backend({{2, Move(1)}, {0, Move(0)}, {2, Move(2)}, {4, Move(4)}, {2, Move(3)}});
    EXPECT_EQ(Take(backend), (std::vector<PointerEvent>{Move(0)}));
    EXPECT_TRUE(Take(backend).empty());
    EXPECT_EQ(Take(backend), (std::vector<PointerEvent>{Move(1), Move(2), Move(3)}));
    EXPECT_TRUE(Take(backend).empty());
    // Frames 0 to 3 are taken, but the step of frame 4 still waits.
    EXPECT_FALSE(backend.Finished());
    EXPECT_EQ(Take(backend), (std::vector<PointerEvent>{Move(4)}));
    EXPECT_TRUE(backend.Finished());
    EXPECT_EQ(backend.NextFrame(), 5);
}

TEST(ScriptedPointerBackend, AddQueuesForTheNextFrameOrLaterAndRefusesThePast) {
    ScriptedPointerBackend backend({{1, Move(1)}});
    ASSERT_TRUE(backend.Add({0, Move(0)}));
    // Joins the step already queued for frame 1 and must come after it.
    ASSERT_TRUE(backend.Add({1, Move(2)}));
    EXPECT_EQ(Take(backend), (std::vector<PointerEvent>{Move(0)}));

    LogCapture capture;
    // Frame 0 has been taken, so the step is refused. The next Take shows that it left no trace.
    EXPECT_FALSE(backend.Add({0, Move(9)}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "step for frame 0 refused, frame 1 is next"));
    EXPECT_EQ(Take(backend), (std::vector<PointerEvent>{Move(1), Move(2)}));
    EXPECT_TRUE(backend.Finished());
}

TEST(ScriptedPointerBackend, KeepsOrderAcrossManyFramesOfAddedSteps) {
    // Enough frames that delivered steps are dropped while later ones wait.
    ScriptedPointerBackend backend;
    // Each turn adds one near step and one far step. Frame 2500 gets -500, added in turn 500, and
    // then 2499, added in turn 2499: the step added earlier comes first.
    for (int frame = 0; frame < 3000; ++frame) {
        ASSERT_TRUE(backend.Add({frame + 1, Move(static_cast<float>(frame))}));
        ASSERT_TRUE(backend.Add({frame + 2000, Move(-static_cast<float>(frame))}));
        const auto events = Take(backend);
        std::vector<PointerEvent> expected;
        if (frame >= 2000) {
            expected.push_back(Move(-static_cast<float>(frame - 2000)));
        }
        if (frame >= 1) {
            expected.push_back(Move(static_cast<float>(frame - 1)));
        }
        ASSERT_EQ(events, expected) << "frame " << frame;
    }
}

TEST(ScriptedPointerBackend, FromFileRefusesABadScript) {
    const auto path = std::filesystem::temp_directory_path() / "marblemob-scripted-backend-bad.txt";
    // The second line lacks its y. The good first line does not save the script, and the caller
    // gets null instead of a shortened play.
    std::ofstream(path) << "0 down 1 1\n0 down 1\n";
    LogCapture capture;
    EXPECT_EQ(ScriptedPointerBackend::FromFile(path), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 2: expected"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
