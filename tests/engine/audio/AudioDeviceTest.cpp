/*
 * Opens AudioDevice on the dummy driver and checks who holds the mixer and its channels. Open
 * hands back an object even when the device stays closed, so callers ask IsOpen instead of testing
 * for null. The open device is the one Current returns. Channels are lent to ids from NextOwnerId,
 * and a release counts when it comes from the id that holds the channel.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestEnv.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseDummyAudioDriver(); }
};

TEST_F(AudioDeviceTest, OpensOnTheDummyDriverAndIsCurrentWhileAlive) {
    {
        auto device = AudioDevice::Open();
        ASSERT_TRUE(device->IsOpen());
        EXPECT_EQ(device->DriverName(), "dummy");
        EXPECT_EQ(AudioDevice::Current(), device.get());
        EXPECT_GT(device->Frequency(), 0);
        EXPECT_EQ(device->Channels(), 2);
        EXPECT_EQ(device->BytesPerSample(), 2);
    }
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    // Closing gave everything back: the mixer opens again.
    EXPECT_TRUE(AudioDevice::Open()->IsOpen());
}

TEST_F(AudioDeviceTest, AnUnusableDriverFallsBackToTheDummyDriver) {
    LogCapture log;
    auto device = AudioDevice::Open({.driver = "no-such-driver"});
    ASSERT_TRUE(device->IsOpen());
    EXPECT_EQ(device->DriverName(), "dummy");
    // The environment asks for the dummy driver too, so the name alone would not prove a fallback;
    // this message does.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "dummy driver"));
}

TEST_F(AudioDeviceTest, ASecondDeviceStaysClosedWithAnErrorLine) {
    auto first = AudioDevice::Open();
    // Starts after the first Open, so the error found below belongs to the second.
    LogCapture log;
    auto second = AudioDevice::Open();
    EXPECT_FALSE(second->IsOpen());
    // The owner id is valid, so the refusal comes from the device being closed.
    EXPECT_EQ(second->AcquireChannel(AudioDevice::NextOwnerId()), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "second audio device"));
    EXPECT_EQ(AudioDevice::Current(), first.get());
    second.reset();
    EXPECT_TRUE(first->IsOpen()) << "the closed one must not shut the mixer of the open one";
    EXPECT_EQ(AudioDevice::Current(), first.get());
}

TEST_F(AudioDeviceTest, OnlyTheHolderOfAChannelGivesItBack) {
    auto device = AudioDevice::Open();
    ASSERT_GT(device->ChannelCount(), 0);
    const std::uint64_t a = AudioDevice::NextOwnerId();
    const std::uint64_t b = AudioDevice::NextOwnerId();
    const int channelA = device->AcquireChannel(a);
    ASSERT_GE(channelA, 0);
    EXPECT_TRUE(device->Owns(channelA, a));
    EXPECT_FALSE(device->Owns(channelA, b));
    device->ReleaseChannel(channelA, b);
    EXPECT_TRUE(device->Owns(channelA, a)) << "only the holder gives a channel back";
    device->ReleaseChannel(channelA, a);
    EXPECT_FALSE(device->Owns(channelA, a));
    // A channel was given back just above, so this is not for want of a free one.
    EXPECT_EQ(device->AcquireChannel(0), -1) << "0 is no owner";
}

}  // namespace
}  // namespace engine
