/*
 * Plays short scripts through a PointerInput and checks what it reports after each BeginFrame. The
 * script's frame numbers count those calls from 0, so a step for frame 1 shows up after the second
 * call. Edges and the event list belong to a single frame, while hold and position carry over
 * until another event changes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"

namespace engine {
namespace {

struct Reading {
    bool pressed;
    bool held;
    bool released;
    int touches;
    // Lets one expectation compare the whole reading, so a wrong flag cannot hide behind a right
    // one.
    bool operator==(const Reading&) const = default;
};

Reading Read(const PointerInput& input) {
    return {input.Pressed(), input.Held(), input.Released(), input.TouchCount()};
}

PointerInput InputPlaying(std::vector<PointerScriptStep> steps) {
    return PointerInput(std::make_unique<ScriptedPointerBackend>(std::move(steps)));
}

TEST(PointerInput, EdgesLastExactlyOneFrame) {
    auto input =
        InputPlaying({{1, {PointerEventKind::Down, {10, 20}}}, {4, {PointerEventKind::Up, {30, 40}}}});
    const std::vector<Reading> expected{
        {false, false, false, 0},  // 0
        {true, true, false, 1},    // 1: press
        {false, true, false, 1},   // 2
        {false, true, false, 1},   // 3
        {false, false, true, 0},   // 4: release
        {false, false, false, 0},  // 5
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        input.BeginFrame();
        EXPECT_EQ(Read(input), expected[frame]) << "frame " << frame;
    }
    // The position of the release at frame 4 survives the quiet frame 5. Frame() gives the number
    // of frames begun, 6, not the index of the last one.
    EXPECT_EQ(input.Position(), glm::vec2(30, 40));
    EXPECT_EQ(input.Frame(), 6);
}

TEST(PointerInput, PressAndReleaseInOneFrameShowBothThenNothing) {
    auto input = InputPlaying({{0, {PointerEventKind::Down, {1, 2}}}, {0, {PointerEventKind::Up, {1, 2}}}});
    input.BeginFrame();
    // Both edges show, yet the touch count is 0 because the finger is up again when the frame's
    // events have been applied.
    EXPECT_EQ(Read(input), (Reading{true, false, true, 0}));
    input.BeginFrame();
    EXPECT_EQ(Read(input), (Reading{false, false, false, 0}));
}

TEST(PointerInput, FrameEventsHoldOnlyTheCurrentFramesEvents) {
    auto input = InputPlaying({{0, {PointerEventKind::Move, {1, 1}}},
                               {0, {PointerEventKind::Down, {2, 2}}},
                               {2, {PointerEventKind::Up, {3, 3}}}});
    input.BeginFrame();
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_EQ(input.FrameEvents()[1], (PointerEvent{PointerEventKind::Down, {2, 2}}));
    input.BeginFrame();
    EXPECT_TRUE(input.FrameEvents().empty());
    // Frame 1 brought no events, so the position is still that of the Down in frame 0.
    EXPECT_EQ(input.Position(), glm::vec2(2, 2));
    input.BeginFrame();
    ASSERT_EQ(input.FrameEvents().size(), 1u);
    EXPECT_EQ(input.FrameEvents()[0].kind, PointerEventKind::Up);
}

}  // namespace
}  // namespace engine
