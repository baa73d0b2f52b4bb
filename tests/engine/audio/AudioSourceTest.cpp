/*
 * Plays AudioSource components on the dummy driver and checks their state and the mixer channel
 * behind them. The fixture writes and loads a long and a very short clip, and NewSource makes an
 * object whose source is ready for Play. Sound runs in real time, so tests that wait for an end
 * poll with Eventually, and those that need a sound to go on use the long clip or a loop.
 * MixerVolume also tells whether a source holds a channel: -1 means none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestEnv.h"
#include "tests/engine/audio/TestWav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Polls until `done` holds or two seconds pass: the dummy driver plays in real time.
template <class Done>
bool Eventually(Done done) {
    // A steady clock is not moved by changes to the system time. Two seconds is 40 times the short
    // clip's length, so a slow machine still has room.
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseDummyAudioDriver();
        device = AudioDevice::Open();
        ASSERT_TRUE(device->IsOpen());
        // Two seconds lets a test act while the sound is still running; 0.05 s is short enough to
        // wait for its end.
        test::WriteSineWav(dir.Path() / "Long.wav", 2.0f);
        test::WriteSineWav(dir.Path() / "Blip.wav", 0.05f);
        longClip = AudioClip::LoadFile(dir.Path() / "Long.wav", *device);
        blip = AudioClip::LoadFile(dir.Path() / "Blip.wav", *device);
        ASSERT_NE(longClip, nullptr);
        ASSERT_NE(blip, nullptr);
    }

    AudioSource& NewSource(const std::shared_ptr<AudioClip>& clip) {
        auto& source = world.CreateObject("Player").AddComponent<AudioSource>();
        // With this off, the sound starts when a test calls Play and not by the object being
        // active.
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        return source;
    }

    // Destruction runs from the bottom up: the world with its sources goes first, then the clips,
    // then the device, and the folder last.
    test::ScratchDir dir;
    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<AudioClip> longClip;
    std::shared_ptr<AudioClip> blip;
    World world;
    FrameLoop loop{world};
    Scene& scene = world.CreateScene("Main", 0);
};

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStop) {
    AudioSource& source = NewSource(longClip);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(source.MixerVolume(), 0) << "it plays on a mixer channel";
    source.Pause();
    // A paused source does not count as playing, so IsPaused is what tells a pause from a stop.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.MixerVolume(), -1) << "a stopped source gives its channel back";
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthAndALoopGoesOn) {
    // Both sources use the same clip, so the end of one must not cut off the other.
    AudioSource& once = NewSource(blip);
    AudioSource& looping = NewSource(blip);
    looping.SetLoop(true);
    once.Play();
    looping.Play();
    EXPECT_TRUE(Eventually([&] { return !once.IsPlaying(); }));
    std::this_thread::sleep_for(100ms);  // twice the clip's length
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeOfOneOrMoreIsFullAndZeroIsSilent) {
    AudioSource& source = NewSource(longClip);
    source.Play();
    struct Case {
        float volume;
        int mixer;
    };
    // The mixer's full volume is 128, so 0.5 gives 64. Values outside 0 to 1 are clamped for the
    // mixer only: 100 gives 128 and -3 gives 0.
    for (const Case c : {Case{100.0f, 128}, Case{1.0f, 128}, Case{0.5f, 64}, Case{0.0f, 0}, Case{-3.0f, 0}}) {
        source.SetVolume(c.volume);
        EXPECT_EQ(source.Volume(), c.volume) << "the value given is kept as it is";
        EXPECT_EQ(source.MixerVolume(), c.mixer) << c.volume;
    }
}

TEST_F(AudioSourceTest, AVolumeSetBeforePlayApplies) {
    AudioSource& source = NewSource(longClip);
    // No channel is held yet, so the source has to remember the volume until Play gets one.
    source.SetVolume(0.0f);
    source.Play();
    EXPECT_EQ(source.MixerVolume(), 0);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndAnInactiveSourceDoesNotPlay) {
    AudioSource& source = NewSource(longClip);
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.GetGameObject().SetActive(true);
    // The Play made while inactive was dropped, and play on awake is off for this source, so it
    // has to be started again.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
    auto& object = world.CreateObject("Music");
    // Kept inactive during setup so that the clip is in place when activation starts it. NewSource
    // is not used because it turns play on awake off; here the default, which is on, is what
    // counts.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(longClip);
    source.SetLoop(true);
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MoreSourcesThanChannelsAllPlay) {
    // Read before any source plays, because the device adds channels when they run out. Looping
    // keeps the earlier sources busy while the last four ask for one.
    const int initial = device->ChannelCount();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < initial + 4; ++i) {
        sources.push_back(&NewSource(longClip));
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    EXPECT_GT(device->ChannelCount(), initial);
    for (auto* source : sources) {
        EXPECT_TRUE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, AnEndedSoundsChannelGoesToTheNextSource) {
    AudioSource& first = NewSource(blip);
    first.Play();
    ASSERT_TRUE(Eventually([&] { return !first.IsPlaying(); }));
    // Starting as many sources as there are channels forces the ended sound's channel to be handed
    // on.
    for (int i = 0; i < device->ChannelCount(); ++i) {
        NewSource(longClip).Play();
    }
    EXPECT_FALSE(first.IsPlaying()) << "its old channel now plays another source";
    first.Stop();  // must not halt the other source's sound
    // One fewer than the channel count would mean that first.Stop() silenced the source now using
    // its old channel.
    int playing = 0;
    for (auto* source : world.FindObjectsOfType<AudioSource>()) {
        playing += source->IsPlaying() ? 1 : 0;
    }
    EXPECT_EQ(playing, device->ChannelCount());
}

TEST_F(AudioSourceTest, WithoutADeviceASourceKeepsItsStateAndTimesItsClip) {
    // The clips were loaded with the device open and keep their length, which is all the source
    // has left to time itself by.
    device.reset();
    AudioSource& source = NewSource(blip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Here -1 goes together with playing, so it must not be read as stopped.
    EXPECT_EQ(source.MixerVolume(), -1);
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(Eventually([&] { return !source.IsPlaying(); })) << "a one-shot ends after its length";
}

}  // namespace
}  // namespace engine
