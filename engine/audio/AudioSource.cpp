/*
 * Tracks playback with its own state and clock, and borrows a mixer channel for the audible part
 * when a device is there. Play acquires the channel, Stop returns it, and what happens in between
 * goes through HeldChannel, because the channel may have been lost meanwhile. IsPlaying trusts the
 * mixer if a channel was obtained and the clock otherwise.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource() : _ownerId(AudioDevice::NextOwnerId()) {
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again lets it play on. A different one stops the sound first, while
    // the old clip's samples are still held.
    if (clip != _clip) {
        Stop();
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    ApplyVolume();
}

void AudioSource::Play() {
    if (_clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Clears the old channel and device, so each early return below leaves the source on silent
    // timing.
    Stop();
    _state = State::Playing;
    _playedBefore = {};
    _resumedAt = Clock::now();
    _device = AudioDevice::Current();
    if (_device == nullptr || _clip->Chunk() == nullptr) {
        return;
    }
    _channel = _device->AcquireChannel(_ownerId);
    if (_channel < 0) {
        return;
    }
    // A mixer channel keeps the volume of its last user, so it is set before the sound starts.
    ApplyVolume();
    // -1 repeats without end; 0 plays once.
    if (Mix_PlayChannel(_channel, _clip->Chunk(), _loop ? -1 : 0) < 0) {
        _device->ReleaseChannel(_channel, _ownerId);
        // Without a channel the source still counts as playing and is timed by the clock.
        _channel = -1;
    }
}

void AudioSource::Pause() {
    if (_state != State::Playing) {
        return;
    }
    _state = State::Paused;
    // Adds the stretch just ended: 2 seconds before a pause and 1 after resuming count as 3, with
    // the pause itself left out.
    _playedBefore += Clock::now() - _resumedAt;
    if (const int channel = HeldChannel(); channel >= 0) {
        Mix_Pause(channel);
    }
}

void AudioSource::UnPause() {
    if (_state != State::Paused) {
        return;
    }
    _state = State::Playing;
    _resumedAt = Clock::now();
    if (const int channel = HeldChannel(); channel >= 0) {
        Mix_Resume(channel);
    }
}

void AudioSource::Stop() {
    _state = State::Stopped;
    if (const int channel = HeldChannel(); channel >= 0) {
        _device->ReleaseChannel(channel, _ownerId);
    }
    _channel = -1;
    _device = nullptr;
}

bool AudioSource::IsPlaying() const {
    if (_state != State::Playing) {
        return false;
    }
    if (_channel >= 0) {
        // A channel taken by another source was free because this sound had ended.
        const int channel = HeldChannel();
        return channel >= 0 && Mix_Playing(channel) != 0;
    }
    if (_loop) {
        return true;
    }
    const auto played = _playedBefore + (Clock::now() - _resumedAt);
    // The clip cannot be null here: Play needs one to enter the playing state, and changing it
    // stops the source.
    return std::chrono::duration<float>(played).count() < _clip->Length();
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

int AudioSource::HeldChannel() const {
    // The device may have closed since Play; a later one does not know this source.
    if (_device == nullptr || _device != AudioDevice::Current() || !_device->Owns(_channel, _ownerId)) {
        return -1;
    }
    return _channel;
}

int AudioSource::MixerVolume() const {
    const int channel = HeldChannel();
    // Passing -1 reads the volume without changing it.
    return channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

void AudioSource::ApplyVolume() const {
    const int channel = HeldChannel();
    if (channel < 0) {
        return;
    }
    // NaN reads as silence.
    const float level = _volume > 0.0f ? std::min(_volume, 1.0f) : 0.0f;
    // Scales to the mixer's range of 0 to 128, so 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

}  // namespace engine
