/*
 * Checks how an operation settles: the first Complete or Fail decides the outcome, callbacks
 * registered before that run when it happens, and a callback registered afterwards runs inside
 * OnCompleted itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/AsyncOperation.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(AsyncOperation, CallbacksRunOnceInOrderAndLateOnesRunAtOnce) {
    AsyncOperation operation;
    std::vector<std::string> calls;
    operation.OnCompleted([&](AsyncOperation&) { calls.push_back("first"); });
    operation.OnCompleted([&](AsyncOperation& done) {
        calls.push_back("second");
        // Registered while the operation is already completing. The expected order puts this call
        // after "second", and the repeated Complete and the late Fail add no call of their own.
        done.OnCompleted([&](AsyncOperation&) { calls.push_back("added while completing"); });
    });
    EXPECT_TRUE(calls.empty());
    operation.Complete();
    operation.Complete();
    operation.Fail("too late");
    EXPECT_THAT(calls, ElementsAre("first", "second", "added while completing"));
    EXPECT_TRUE(operation.IsDone());
    EXPECT_FALSE(operation.Failed()) << "a completed operation cannot fail afterwards";

    operation.OnCompleted([&](AsyncOperation&) { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
}

TEST(AsyncOperation, FailureCompletesWithTheReason) {
    AsyncOperation operation;
    bool sawFailure = false;
    operation.OnCompleted([&](AsyncOperation& done) { sawFailure = done.IsDone() && done.Failed(); });
    operation.Fail("no such scene");
    EXPECT_TRUE(sawFailure);
    EXPECT_EQ(operation.Error(), "no such scene");
}

}  // namespace
}  // namespace engine
