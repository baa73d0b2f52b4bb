#pragma once

#include "engine/core/Component.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioDevice;

/// Plays one clip at a time, once or looping, on a channel of `AudioDevice::Current()`. Without a
/// device (or with it closed) the source keeps its whole state and times its clip, but is silent.
/// Deactivating or destroying the object stops the sound. Main thread only.
class AudioSource final : public Component {
public:
    AudioSource();

    /// Shared with the resource cache. Changing the clip stops what plays.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    /// Takes effect at the next `Play`.
    void SetLoop(bool loop) { _loop = loop; }
    [[nodiscard]] bool Loop() const { return _loop; }

    /// 0 is silent; any value of 1 or more plays at full volume. Applies at once to what plays.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return _volume; }

    /// Whether the clip starts by itself each time the source becomes active and enabled.
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    [[nodiscard]] bool PlayOnAwake() const { return _playOnAwake; }

    /// Starts the clip from its beginning. Does nothing without a clip or while inactive.
    void Play();
    /// Holds the sound where it is; `UnPause` goes on from there, `Play` starts over.
    void Pause();
    void UnPause();
    void Stop();

    /// Started and neither paused, stopped nor at the end of a one-shot clip.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return _state == State::Paused; }
    /// The level the mixer plays this source at, 0..128; -1 while it holds no channel (silent).
    [[nodiscard]] int MixerVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    using Clock = std::chrono::steady_clock;

    /// The device and the channel this source holds on it, if it still does.
    [[nodiscard]] int HeldChannel() const;
    void ApplyVolume() const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnAwake = true;
    State _state = State::Stopped;
    std::uint64_t _ownerId;
    AudioDevice* _device = nullptr;
    int _channel = -1;
    /// Silent timing: how long the clip has played up to the last pause, and since when it plays on.
    Clock::duration _playedBefore{};
    Clock::time_point _resumedAt{};
};

}  // namespace engine
