/*
 * Checks that PauseState stops a Time by setting its scale to zero and restores the earlier scale
 * on resume, unless the scale was changed meanwhile.
 */
#include "engine/core/PauseState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PauseState, StopsGameTimeAndGivesBackTheScaleItHad) {
    Time time;
    time.SetTimeScale(0.5f);
    PauseState pause(time);
    pause.Pause(PauseReason::FocusLost);
    EXPECT_TRUE(pause.Paused());
    EXPECT_EQ(time.TimeScale(), 0.0f);
    // The frame still begins, but 0.1 s times a scale of 0 gives no game time.
    time.BeginFrame(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);

    pause.Pause(PauseReason::Player);  // already paused: the first reason stays
    EXPECT_EQ(pause.Reason(), PauseReason::FocusLost);
    pause.Resume();
    EXPECT_FALSE(pause.Paused());
    EXPECT_EQ(time.TimeScale(), 0.5f);
}

TEST(PauseState, AScaleSetWhilePausedIsNotOverwrittenAndToggleFlips) {
    Time time;
    PauseState pause(time);
    pause.Toggle(PauseReason::Player);
    EXPECT_TRUE(pause.Paused());
    time.SetTimeScale(2.0f);  // the game chose another speed meanwhile
    // Resuming would normally bring back the scale from before the pause. It is left at 2 because
    // it no longer has the value the pause set.
    pause.Toggle(PauseReason::Player);
    EXPECT_FALSE(pause.Paused());
    EXPECT_EQ(time.TimeScale(), 2.0f);
    pause.Resume();  // not paused: nothing changes
    EXPECT_EQ(time.TimeScale(), 2.0f);
}

}  // namespace
}  // namespace engine
