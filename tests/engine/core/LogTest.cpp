/*
 * Checks that captured log lines respect the level, that level names parse strictly, and that a
 * queue run leaves tasks posted during it for the next run.
 */
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CaptureRecordsLinesAtOrAboveTheLevel) {
    LogCapture capture;
    // The level is shared state, so it is put back before the assertions, one of which can leave
    // the test early.
    auto previous = Log::Level();
    Log::SetLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept {}", 1);
    Log::Error("kept too");
    Log::SetLevel(previous);

    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "kept 1"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept too"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "dropped"));
}

TEST(Log, ParsesLevelNamesAndRejectsOthers) {
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("exception"), LogLevel::Exception);
    // Names are matched by case: the lower-case form above parses, this one does not.
    EXPECT_FALSE(ParseLogLevel("Warning").has_value());
    EXPECT_FALSE(ParseLogLevel("").has_value());
}

TEST(MainThreadQueue, TasksPostedWhileRunningWaitForTheNextRun) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posted while the first run is under way, so 3 is absent until the second RunPending.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace engine
