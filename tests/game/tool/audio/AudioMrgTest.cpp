/*
 * Exercises the audio manager against a dummy audio driver, with small WAV files written to a
 * scratch folder. The fixture connects device, resources and world, and the tests then play clips
 * and look at the list of players in use, the pool of idle ones and the audio source on each
 * player. Time passes only through frames run by the test, which is what lets one-shot players
 * finish and the game's pause be noticed. The sound switch lives in static game data, so it is
 * reset around each test.
 */
#include "game/tool/audio/AudioMrg.h"

#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/PauseState.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/data/GameDataAdapter.h"
#include "tests/engine/audio/AudioTestEnv.h"
#include "tests/engine/audio/TestWav.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogLevel;

constexpr float kBeepSeconds = 0.5f;

class AudioMrgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before the device is opened below.
        engine::test::UseDummyAudioDriver();
        engine::test::WriteSineWav(dir.Path() / "Sounds" / "Beep.wav", kBeepSeconds);
        engine::test::WriteSineWav(dir.Path() / "Sounds" / "Music.wav", 2.0f);
        // Begins like a WAV file but holds no usable audio, so the file is found and loading it
        // fails.
        engine::test::WriteBytes(dir.Path() / "Sounds" / "Broken.wav", "RIFF junk");
        device = engine::AudioDevice::Open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // closed device.
        ASSERT_TRUE(device->IsOpen());
        engine::RegisterAudioAssetKinds(resources, *device);
        world.GetServices().resources = &resources;
        GameDataAdapter::ResetForTests();
        AudioMrg::BindSoundSwitch();
    }
    void TearDown() override { GameDataAdapter::ResetForTests(); }

    // Dereferences the component without a check, so the player must carry an audio source.
    static engine::AudioSource& SourceOf(const AudioMrg::Player& player) {
        return *player->GetComponent<engine::AudioSource>();
    }
    /// Lets game time pass in frames the routines can see.
    void Advance(float seconds) {
        // Runs whole frames of 0.1 seconds, rounding up: 0.25 seconds takes three frames.
        for (float left = seconds; left > 0.0f; left -= 0.1f) {
            loop.RunFrame(0.1f);
        }
    }

    // Order matters here. The loop, scene and resources are built from members above them, and
    // destruction runs backwards, so the device outlives the world and its audio sources, and the
    // folder goes last.
    engine::test::ScratchDir dir;
    std::unique_ptr<engine::AudioDevice> device;
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
    engine::Resources resources{dir.Path(), world.Completions()};
};

TEST_F(AudioMrgTest, PlayReturnsTheClipsLengthAndPlaysAChildPlayerAtFullVolume) {
    AudioMrg* audio = AudioMrg::Instance();
    const float length = audio->Play("Beep", false);
    EXPECT_NEAR(length, kBeepSeconds, 0.002f);
    ASSERT_EQ(audio->PlayList()->size(), 1u);
    const AudioMrg::Player& player = audio->PlayList()->front();
    EXPECT_EQ(player->Name(), "Beep");
    EXPECT_EQ(player->GetTransform().Parent(), &audio->GetTransform());
    EXPECT_EQ(player->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(SourceOf(player).IsPlaying());
    EXPECT_FALSE(SourceOf(player).Loop());
    EXPECT_FALSE(SourceOf(player).PlayOnAwake());
    // The source keeps the 100 it was given, while the mixer's own scale ends at 128. A volume of
    // 0.5 gives 64 there.
    EXPECT_EQ(SourceOf(player).Volume(), 100.0f);
    EXPECT_EQ(SourceOf(player).MixerVolume(), 128) << "100 plays at full volume";
}

TEST_F(AudioMrgTest, AnUnknownClipLogsItsNameReturnsZeroAndIsTriedAgainLater) {
    AudioMrg* audio = AudioMrg::Instance();
    engine::LogCapture log;
    EXPECT_EQ(audio->Play("Later", false), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "加载失败:Later未知的音效"));
    EXPECT_TRUE(audio->PlayList()->empty());
    EXPECT_EQ(audio->CachedClipCount(), 0u);

    // The file appears only after the first attempt, so the second play can succeed only by
    // loading again.
    engine::test::WriteSineWav(dir.Path() / "Sounds" / "Later.wav", 0.2f);
    EXPECT_NEAR(audio->Play("Later", false), 0.2f, 0.002f) << "a failed load is not cached";
}

TEST_F(AudioMrgTest, ABrokenOrUnsafeClipLogsAndReturnsZero) {
    AudioMrg* audio = AudioMrg::Instance();
    // The second name leads back to a file that does exist, so the play fails because of the path
    // and not because of a missing clip.
    for (const char* name : {"Broken", "../Sounds/Beep"}) {
        engine::LogCapture log;
        EXPECT_EQ(audio->Play(name, false), 0.0f) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("加载失败:") + name + "未知的音效")) << name;
        // One error comes from the loader and one from Play.
        EXPECT_GE(log.Count(LogLevel::Error), 2) << "the loader's own reason comes first";
    }
}

TEST_F(AudioMrgTest, OneShotPlayersGoIdleAfterTheClipAndAreReused) {
    AudioMrg* audio = AudioMrg::Instance();
    audio->Play("Beep", false);
    audio->Play("Beep", false);
    ASSERT_EQ(audio->PlayList()->size(), 2u);
    // Copies of the handles are kept, because the list is emptied once the clips end.
    const AudioMrg::Player first = (*audio->PlayList())[0];
    const AudioMrg::Player second = (*audio->PlayList())[1];
    EXPECT_NE(first, second) << "two plays in quick succession use two players";

    // A little more than the clip's length, so both players have finished and moved to the pool.
    Advance(kBeepSeconds + 0.1f);
    EXPECT_TRUE(audio->PlayList()->empty());
    ASSERT_EQ(audio->PoolList()->size(), 2u);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(SourceOf(first).IsPlaying());

    audio->Play("Music", false);
    audio->Play("Beep", false);
    EXPECT_TRUE(audio->PoolList()->empty());
    ASSERT_EQ(audio->PlayList()->size(), 2u);
    // The pool hands out players in the order they came back: the first now plays Music and the
    // second Beep.
    EXPECT_EQ((*audio->PlayList())[0], first);
    EXPECT_EQ((*audio->PlayList())[1], second);
    EXPECT_EQ(first->Name(), "Music") << "a reused player takes the new clip's name";
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(SourceOf(first).IsPlaying());
    EXPECT_EQ(audio->GetTransform().ChildCount(), 2) << "no third player was made";
}

TEST_F(AudioMrgTest, ALoopingClipKeepsOnePlayerListedOncePerPlay) {
    AudioMrg* audio = AudioMrg::Instance();
    audio->Play("Beep", true);
    audio->Play("Beep", true);
    engine::GameObject* player = audio->LoopPlayer("Beep");
    ASSERT_NE(player, nullptr);
    // Both entries are the same player, so code that walks this list can meet one player twice.
    ASSERT_EQ(audio->PlayList()->size(), 2u);
    EXPECT_EQ((*audio->PlayList())[0].Get(), player);
    EXPECT_EQ((*audio->PlayList())[1].Get(), player);
    EXPECT_TRUE(player->GetComponent<engine::AudioSource>()->Loop());

    // Three clip lengths, in which a one-shot player would long have gone back to the pool.
    Advance(kBeepSeconds * 3.0f);
    EXPECT_EQ(audio->PlayList()->size(), 2u) << "looping players are never given back";
    EXPECT_TRUE(player->GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(AudioMrgTest, StopAudioSwitchesTheLoopOffButKeepsItListed) {
    AudioMrg* audio = AudioMrg::Instance();
    audio->StopAudio("Beep");  // before any play: nothing to stop
    audio->Play("Beep", true);
    audio->StopAudio("Beep");
    engine::GameObject* player = audio->LoopPlayer("Beep");
    ASSERT_NE(player, nullptr);
    // Stopping deactivates the player object but keeps it under its clip name, which is why the
    // next play can wake the same one.
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_FALSE(player->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(audio->PlayList()->size(), 1u);

    audio->Play("Beep", true);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_TRUE(player->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(audio->LoopPlayer("Beep"), player);
}

TEST_F(AudioMrgTest, StopAllPausesAndStartAllPlaysEveryPlayerInUse) {
    AudioMrg* audio = AudioMrg::Instance();
    audio->Play("Music", true);
    audio->Play("Beep", false);
    // Unlike StopAudio, this pauses the sources, looping and one-shot alike, so that StartAll can
    // set them playing again.
    audio->StopAll();
    for (const auto& player : *audio->PlayList()) {
        EXPECT_TRUE(SourceOf(player).IsPaused()) << player->Name();
    }
    audio->StartAll();
    for (const auto& player : *audio->PlayList()) {
        EXPECT_TRUE(SourceOf(player).IsPlaying()) << player->Name();
    }
}

TEST_F(AudioMrgTest, TheGamesPausePausesWhatPlaysAndTheResumeCarriesItOn) {
    engine::PauseState pause(world.GetTime());
    world.GetServices().pause = &pause;
    AudioMrg* audio = AudioMrg::Instance();
    audio->Play("Music", true);
    audio->Play("Music", true);  // listed twice, paused and resumed once
    audio->Play("Beep", false);
    const AudioMrg::Player music = audio->LoopPlayer("Music");
    const AudioMrg::Player beep = audio->PlayList()->back();
    audio->Play("Beep", false);
    const AudioMrg::Player pausedBefore = audio->PlayList()->back();
    // Gives the resume something to leave alone: only sources that the game's pause itself stopped
    // may start again.
    SourceOf(pausedBefore).Pause();  // paused by the game itself before the pause

    loop.RunFrame(0.1f);
    EXPECT_FALSE(audio->IsPausedWithGame());
    EXPECT_TRUE(SourceOf(music).IsPlaying());
    pause.Pause(engine::PauseReason::FocusLost);
    // The manager notices a change of the pause state while a frame runs, so a frame follows each
    // change before anything is checked.
    loop.RunFrame(0.1f);
    EXPECT_TRUE(audio->IsPausedWithGame());
    EXPECT_TRUE(SourceOf(music).IsPaused());
    EXPECT_TRUE(SourceOf(beep).IsPaused());
    // Twice the length of Beep, so the one-shot would be in the pool by now if its wait were still
    // counting.
    Advance(1.0f);  // the paused game's time stands: the one-shot is not given back meanwhile
    EXPECT_EQ(audio->PoolList()->size(), 0u);

    pause.Resume();
    loop.RunFrame(0.1f);
    EXPECT_FALSE(audio->IsPausedWithGame());
    EXPECT_TRUE(SourceOf(music).IsPlaying());
    EXPECT_TRUE(SourceOf(beep).IsPlaying());
    EXPECT_TRUE(SourceOf(pausedBefore).IsPaused()) << "what was paused before stays paused";
    // The pause object is local to this test while the world lives on in the fixture, so the
    // pointer is cleared before it dangles.
    world.GetServices().pause = nullptr;
}

TEST_F(AudioMrgTest, SetVolumeReachesThePlayersInUseAndLaterOnes) {
    AudioMrg* audio = AudioMrg::Instance();
    // The value has to be remembered, since there is no player yet to receive it.
    audio->SetVolume(5.0f);  // before the lists exist
    audio->Play("Music", true);
    EXPECT_EQ(SourceOf(audio->PlayList()->front()).Volume(), 5.0f);
    audio->SetVolume(0.5f);
    // Half of the mixer's 128, reached by a player that is already in use.
    EXPECT_EQ(SourceOf(audio->PlayList()->front()).MixerVolume(), 64);
}

TEST_F(AudioMrgTest, SoundSwitchedOffBeforeAnythingPlaysSilencesEveryLaterPlayer) {
    const auto file = dir.Path() / "prefs.sqlite3";
    // The temporary writes the stored setting and is gone before the same file is opened again
    // below.
    ASSERT_TRUE(engine::Preferences(file).SetInt(GameDataAdapter::KeySound, 0)) << "an earlier run";
    engine::Preferences preferences(file);
    GameDataAdapter::Load(2, preferences, "en");
    AudioMrg* audio = AudioMrg::Instance();
    // Loading the stored 0 reaches the manager through the switch bound in SetUp, without any call
    // to SetVolume here.
    EXPECT_EQ(audio->Volume(), 0.0f);
    audio->Play("Music", true);
    audio->Play("Beep", false);
    for (const auto& player : *audio->PlayList()) {
        EXPECT_EQ(SourceOf(player).Volume(), 0.0f);
        EXPECT_EQ(SourceOf(player).MixerVolume(), 0);
    }
    GameDataAdapter::SetSoundState(1);
    EXPECT_EQ(audio->Volume(), 100.0f);
    for (const auto& player : *audio->PlayList()) {
        EXPECT_EQ(SourceOf(player).MixerVolume(), 128) << "switching back on applies at once";
    }
    // Switching off again must also reach players that are already playing.
    GameDataAdapter::SetSoundState(0);
    EXPECT_EQ(SourceOf(audio->PlayList()->front()).MixerVolume(), 0);
}

TEST_F(AudioMrgTest, WithoutResourcesEveryPlayFailsWithTheErrorLine) {
    // With no resources to load from, Play has to end in the same error line and zero length as
    // for an unknown clip.
    world.GetServices().resources = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(AudioMrg::Instance()->Play("Beep", true), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "加载失败:Beep未知的音效"));
}

}  // namespace
}  // namespace game
