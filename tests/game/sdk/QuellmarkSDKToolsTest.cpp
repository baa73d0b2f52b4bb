/*
 * Checks the time stamp, vertical scaling and JSON helpers, whose failures must both return
 * nothing and log an error.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "game/sdk/QuellmarkSDKTools.h"

namespace game {
namespace {

using engine::LogLevel;

TEST(QuellmarkSDKTools, TimeStampInSecondsAndMillisecondsAgree) {
    const std::int64_t ms = QuellmarkSDKTools::GetTimeStamp(false);
    const std::int64_t s = QuellmarkSDKTools::GetTimeStamp(true);
    EXPECT_GT(s, 1'700'000'000);
    // The clock is read twice, so a second may begin in between: 1999 ms gives 1, a moment later
    // the other call gives 2.
    EXPECT_LE(std::llabs(ms / 1000 - s), 1);
}

TEST(QuellmarkSDKTools, ReviseValuesYScalesFromA1334PixelScreenAndCuts) {
    EXPECT_EQ(QuellmarkSDKTools::ReviseValuesY(1334.0f, 720), 720);
    EXPECT_EQ(QuellmarkSDKTools::ReviseValuesY(100.0f, 1920), 143);  // 143.9 is cut, not rounded
    // Cutting goes towards zero; rounding down would give -144.
    EXPECT_EQ(QuellmarkSDKTools::ReviseValuesY(-100.0f, 1920), -143);
}

using Record = std::map<std::string, int>;

TEST(QuellmarkSDKTools, JsonRoundTripsAndEmptyInputIsReported) {
    engine::LogCapture capture;
    const Record record{{"SkinID", 3}};
    const auto text = QuellmarkSDKTools::NetSerialize(&record);
    ASSERT_TRUE(text);
    EXPECT_EQ(QuellmarkSDKTools::NetDeserialize<Record>(*text), record);

    // The type is named because nullptr gives the template nothing to deduce it from.
    EXPECT_FALSE(QuellmarkSDKTools::NetSerialize<Record>(nullptr));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "JsonHelper Serialize, obj is null!"));
    EXPECT_FALSE(QuellmarkSDKTools::NetDeserialize<int>(""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "JsonHelper DerializeAsDic, jsonStr is null or empty!"));
    EXPECT_FALSE(QuellmarkSDKTools::NetDeserialize<int>("{not json"));
    // One error each for the null object, the empty text and the malformed text.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace game
