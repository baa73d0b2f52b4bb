/*
 * Loads sounds from generated, shipped and broken files and checks the clip or the null that comes
 * back. The fixture opens a device on the dummy driver and registers the audio kinds with a
 * Resources over a scratch folder; a test then writes a file there and loads it by its path
 * without the extension. The last test calls AudioClip::LoadFile directly, with a closed device.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/AudioTestEnv.h"
#include "tests/engine/audio/TestWav.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen through an environment variable, so this has to come before Open.
        test::UseDummyAudioDriver();
        device = AudioDevice::Open();
        ASSERT_TRUE(device->IsOpen());
        RegisterAudioAssetKinds(resources, *device);
    }

    // resources is built from dir and completions, so both are declared before it. Members are
    // destroyed in reverse order, so the device also outlives resources.
    test::ScratchDir dir;
    std::unique_ptr<AudioDevice> device;
    MainThreadQueue completions;
    Resources resources{dir.Path(), completions};
};

TEST_F(AudioClipTest, LoadsAWavUnderSoundsWithItsLength) {
    test::WriteSineWav(dir.Path() / "Sounds" / "Beep.wav", 0.5f);
    auto clip = resources.Load<AudioClip>("Sounds/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_NE(clip->Chunk(), nullptr);
    // The tolerance is about 44 frames at 22050 Hz, which leaves room for rounding.
    EXPECT_NEAR(clip->Length(), 0.5f, 0.002f) << "the length is the file's, whatever the output rate";
    // clip is still held here, so this shows that users share one object, not that an unused clip
    // stays loaded.
    EXPECT_EQ(resources.Load<AudioClip>("Sounds/Beep"), clip) << "cached";
}

TEST_F(AudioClipTest, LoadsTheClipsShippedWithTheGame) {
    Resources shipped{std::filesystem::path(MARBLEMOB_ASSETS) / "Resources", completions};
    // Kinds are registered per Resources object, so the fixture's registration does not cover this
    // one.
    RegisterAudioAssetKinds(shipped, *device);
    auto clips = shipped.LoadAll<AudioClip>("Sounds");
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(clips.empty());
    for (const auto& clip : clips) {
        EXPECT_GT(clip->Length(), 0.0f) << clip->Path();
        EXPECT_LT(clip->Length(), 1.0f) << clip->Path();
    }
}

TEST_F(AudioClipTest, AMissingFileIsNullAndQuiet) {
    LogCapture log;
    EXPECT_EQ(resources.Load<AudioClip>("Sounds/Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct BadFile {
    const char* name;
    std::string bytes;
};

class AudioClipBadFileTest : public AudioClipTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AudioClipBadFileTest, IsNullWithAnErrorLine) {
    test::WriteBytes(dir.Path() / "Sounds" / (std::string(GetParam().name) + ".wav"), GetParam().bytes);
    LogCapture log;
    EXPECT_EQ(resources.Load<AudioClip>(std::string("Sounds/") + GetParam().name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read the sound"));
}

// CutHeader gives its length of 16 explicitly because the text contains zero bytes, where a plain
// C string would end. It stops right after the "fmt " tag. The names also become file names and
// test names.
INSTANTIATE_TEST_SUITE_P(Files, AudioClipBadFileTest,
                         ::testing::Values(BadFile{"Empty", ""},
                                           BadFile{"Text", "not a sound at all, just text"},
                                           BadFile{"CutHeader", std::string("RIFF\x10\0\0\0WAVEfmt ", 16)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioClipTest, WithTheDeviceClosedAWavStillLoadsForItsLength) {
    LogCapture log;
    // The fixture already holds the open device.
    auto closed = AudioDevice::Open();  // a second device is closed
    ASSERT_FALSE(closed->IsOpen());
    test::WriteSineWav(dir.Path() / "Short.wav", 0.25f);
    test::WriteBytes(dir.Path() / "Bad.wav", "garbage");
    auto clip = AudioClip::LoadFile(dir.Path() / "Short.wav", *closed);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.001f);
    EXPECT_EQ(AudioClip::LoadFile(dir.Path() / "Bad.wav", *closed), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read the sound"));
}

}  // namespace
}  // namespace engine
