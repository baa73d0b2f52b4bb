#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/sdk/SdkSettings.h"

namespace game {
namespace {

class SdkSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { SdkSettings::Set({}); }
};

// A seed out of its range was converted with undefined behaviour (1e20) or wrapped (-1); such a
// file is now refused like any other field of the wrong kind, and every setting stays empty.
TEST_F(SdkSettingsTest, RefusesASeedThatIsNotAWholeNumberInRange) {
    for (const std::string seed : {"1e20", "-1", "4294967296", "1.5", "\"7\"", "true"}) {
        SdkSettings before;
        before.mobileAnalyticsChannel = "before";
        SdkSettings::Set(before);
        engine::LogCapture capture;
        EXPECT_FALSE(
            SdkSettings::LoadFromText(R"({"mobileAnalyticsChannel": "beta", "adSeed": )" + seed + "}"))
            << seed;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is not a valid settings object")) << seed;
        EXPECT_TRUE(SdkSettings::Current().mobileAnalyticsChannel.empty()) << seed;
        EXPECT_EQ(SdkSettings::Current().adSeed, 1U) << seed;
    }
}

TEST_F(SdkSettingsTest, TakesEverySeedOfItsRange) {
    for (const auto& [text, seed] :
         {std::pair{"0", 0U}, {"20261223", 20261223U}, {"4294967295", 4294967295U}}) {
        ASSERT_TRUE(SdkSettings::LoadFromText(std::string(R"({"adSeed": )") + text + "}")) << text;
        EXPECT_EQ(SdkSettings::Current().adSeed, seed);
    }
}

}  // namespace
}  // namespace game
