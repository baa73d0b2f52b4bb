/*
 * Checks how PointerState folds one frame's events into edges, hold and position. Each case first
 * brings a state to a known rest, held or not, then advances it once with the events under test.
 * Events are applied in order, so an edge shows if it happened at any point in the frame, while
 * hold and position reflect the end of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerState.h"

namespace engine {
namespace {

constexpr auto Down = PointerEventKind::Down;
constexpr auto Up = PointerEventKind::Up;
constexpr auto Move = PointerEventKind::Move;

// One row of the table: the hold before the frame, its events, and what the state must report
// afterwards.
struct FrameCase {
    std::string name;
    bool heldBefore;
    std::vector<PointerEvent> events;
    bool pressed;
    bool held;
    bool released;
    glm::vec2 position;
};

// The second Advance is needed to clear the press edge that the Down leaves behind. It also puts
// the pointer at (4, 4.5), which the empty-frame case expects to find unchanged.
PointerState StateWithHeld(bool held) {
    PointerState state;
    if (held) {
        const PointerEvent down{Down, {1.0f, 1.0f}};
        state.Advance({&down, 1});
    }
    const PointerEvent rest{Move, {4.0f, 4.5f}};
    state.Advance({&rest, 1});
    return state;
}

class PointerStateFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(PointerStateFrame, FoldsTheFramesEventsInOrder) {
    const auto& c = GetParam();
    auto state = StateWithHeld(c.heldBefore);
    // Checks the starting point, so a failure further down can be laid to the events of the case.
    ASSERT_EQ(state.Held(), c.heldBefore);
    ASSERT_FALSE(state.Pressed());

    state.Advance(c.events);

    EXPECT_EQ(state.Pressed(), c.pressed);
    EXPECT_EQ(state.Held(), c.held);
    EXPECT_EQ(state.Released(), c.released);
    // There is one pointer, so the touch count follows the hold: 1 or 0.
    EXPECT_EQ(state.TouchCount(), c.held ? 1 : 0);
    EXPECT_EQ(state.Position(), c.position);
}

// An edge needs a change of hold: Down while held and Up while not held give none, though both
// still move the pointer to (9, 9). In the double tap the hold goes on, off, on, off, which leaves
// both edges set, no hold, and the position of the last Up, (4, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerStateFrame,
    testing::Values(FrameCase{"PressAndReleaseInOneFrameBothShow",
                              false,
                              {{Down, {5, 6}}, {Up, {7, 8}}},
                              true,
                              false,
                              true,
                              {7, 8}},
                    FrameCase{"ReleaseAndPressInOneFrameEndHeld",
                              true,
                              {{Up, {5, 6}}, {Down, {7, 8}}},
                              true,
                              true,
                              true,
                              {7, 8}},
                    FrameCase{"TapTwiceInOneFrameEndsReleased",
                              false,
                              {{Down, {1, 1}}, {Up, {2, 2}}, {Down, {3, 3}}, {Up, {4, 4}}},
                              true,
                              false,
                              true,
                              {4, 4}},
                    FrameCase{"DownWhileHeldMakesNoEdge", true, {{Down, {9, 9}}}, false, true, false, {9, 9}},
                    FrameCase{
                        "UpWhileNotHeldMakesNoEdge", false, {{Up, {9, 9}}}, false, false, false, {9, 9}},
                    FrameCase{"MotionMovesWithoutEdges",
                              false,
                              {{Move, {3, 4}}, {Move, {-2, 700.5f}}},
                              false,
                              false,
                              false,
                              {-2, 700.5f}},
                    FrameCase{"EmptyFrameKeepsPositionAndHold", true, {}, false, true, false, {4, 4.5f}}),
    [](const testing::TestParamInfo<FrameCase>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
