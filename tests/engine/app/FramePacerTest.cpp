/*
 * Drives FramePacer with made-up time points, so nothing sleeps and the machine's speed has no
 * influence. A call passes the present moment and gets back when the frame may start; getting the
 * same time back means no wait. The schedule is kept between calls, so their order matters.
 */
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, QuickFramesWaitForWholePeriods) {
    FramePacer pacer(50);  // 20 ms
    const Clock::time_point start{1s};
    EXPECT_EQ(pacer.NextFrameStart(start), start);
    // Frames that take 2 ms each start at 20 ms steps: the rate holds at 50 a second.
    auto next = start;
    for (int frame = 1; frame <= 100; ++frame) {
        next = pacer.NextFrameStart(next + 2ms);
        EXPECT_EQ(next, start + frame * 20ms) << frame;
    }
}

TEST(FramePacer, AFrameALittleLateCatchesUpWithoutChangingTheSchedule) {
    FramePacer pacer(50);
    const Clock::time_point start{1s};
    (void)pacer.NextFrameStart(start);
    EXPECT_EQ(pacer.NextFrameStart(start + 25ms), start + 25ms);  // late by 5 ms: no wait
    // A schedule restarted from the late frame would give 45 ms here instead of 40.
    EXPECT_EQ(pacer.NextFrameStart(start + 27ms), start + 40ms);  // back on the 20 ms grid
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurst) {
    FramePacer pacer(50);
    const Clock::time_point start{1s};
    (void)pacer.NextFrameStart(start);
    const auto afterStall = start + 500ms;
    // The stall spans 25 periods. On the old schedule the overdue frames would run without
    // waiting; instead the next one is due 20 ms after the stall.
    EXPECT_EQ(pacer.NextFrameStart(afterStall), afterStall);
    EXPECT_EQ(pacer.NextFrameStart(afterStall + 1ms), afterStall + 20ms);
}

TEST(FramePacer, NoCapNeverWaits) {
    for (int fps : {0, -5}) {
        FramePacer pacer(fps);
        EXPECT_EQ(pacer.FramesPerSecond(), 0);
        const Clock::time_point now{3s};
        EXPECT_EQ(pacer.NextFrameStart(now), now);
        EXPECT_EQ(pacer.NextFrameStart(now + 1us), now + 1us);
    }
}

}  // namespace
}  // namespace engine
