/*
 * Opens SDL audio with the mixer on top, retrying with the dummy driver, and lends mixer channels
 * to owners known by number. The owner table has one entry per mixer channel, 0 meaning free, and
 * must grow together with the mixer. A channel whose sound has ended can pass to another owner
 * without notice, so a holder has to check Owns before using it again.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kChunkFrames = 1024;

// Does not own the device; the caller of Open does. It is set even if no driver opens, so a closed
// device also blocks a second one.
AudioDevice* gCurrent = nullptr;

int BytesPerSampleOf(Uint16 format) {
    return static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceConfig& config) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    if (gCurrent != nullptr) {
        Log::Error("Audio: a second audio device was asked for while one is open; this one stays silent");
        return device;
    }
    gCurrent = device.get();
    if (device->TryOpen(config, config.driver)) {
        return device;
    }
    // Copied now, because the second attempt may overwrite SDL's error text.
    const std::string firstError = SDL_GetError();
    if (config.driver != "dummy" && device->TryOpen(config, "dummy")) {
        Log::Info("Audio: no sound device ({}); using SDL's dummy driver", firstError);
        return device;
    }
    Log::Error("Audio: no audio device could be opened ({}); the game runs without sound", SDL_GetError());
    return device;
}

AudioDevice* AudioDevice::Current() {
    return gCurrent;
}

bool AudioDevice::TryOpen(const AudioDeviceConfig& config, const std::string& driver) {
    if (!driver.empty()) {
        // Overrides SDL_AUDIODRIVER too: the caller asked for this driver by name.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const bool sdlReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) {
        // The hint matters only while the subsystem starts; dropping it keeps this choice from
        // carrying over to later starts.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!sdlReady) {
        return false;
    }
    if (Mix_OpenAudio(config.frequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        // Undoes the successful start above, so that a retry can begin afresh with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning("Audio: OGG decoding is unavailable ({}); only WAV clips load", SDL_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asks what the mixer really opened with, since clip lengths are computed from these values.
    Mix_QuerySpec(&frequency, &format, &channels);
    _open = true;
    _ownsSdlAudio = true;
    _frequency = frequency;
    _channels = channels;
    _bytesPerSample = BytesPerSampleOf(format);
    const char* name = SDL_GetCurrentAudioDriver();
    _driverName = name != nullptr ? name : "";
    // Sized by the count the mixer reports, so that an index in the table is also a channel
    // number.
    _owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return true;
}

AudioDevice::~AudioDevice() {
    // A refused second device is not the current one, and its end must leave the first registered.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
    if (_open) {
        // Teardown runs in reverse: sounds stop, the mixer closes, and then the SDL subsystem
        // beneath it goes.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_ownsSdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int AudioDevice::AcquireChannel(std::uint64_t owner) {
    if (!_open || owner == 0) {
        return -1;
    }
    for (std::size_t channel = 0; channel < _owners.size(); ++channel) {
        // A paused channel still counts as playing, so a paused source keeps its channel.
        const bool ended = Mix_Playing(static_cast<int>(channel)) == 0;
        // A channel that was acquired but has not started also counts as ended, so the owner
        // should start its sound before anyone else acquires.
        if (_owners[channel] == 0 || _owners[channel] == owner || ended) {
            _owners[channel] = owner;
            return static_cast<int>(channel);
        }
    }
    const int current = static_cast<int>(_owners.size());
    if (current >= kMaxChannels) {
        Log::Warning("Audio: all {} channels are busy; a sound is dropped", current);
        return -1;
    }
    // Doubles from 16 up to 256. The old channels are all busy, so the first new one, whose index
    // is the old count, goes to the owner.
    const int grown = Mix_AllocateChannels(std::min(current * 2, kMaxChannels));
    _owners.resize(static_cast<std::size_t>(grown), 0);
    _owners[static_cast<std::size_t>(current)] = owner;
    return current;
}

// Owner 0 is refused because it would match every free entry.
bool AudioDevice::Owns(int channel, std::uint64_t owner) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < _owners.size() &&
           _owners[static_cast<std::size_t>(channel)] == owner && owner != 0;
}

void AudioDevice::ReleaseChannel(int channel, std::uint64_t owner) {
    if (!Owns(channel, owner)) {
        return;
    }
    Mix_HaltChannel(channel);
    _owners[static_cast<std::size_t>(channel)] = 0;
}

std::uint64_t AudioDevice::NextOwnerId() {
    // Starts at 1, as 0 marks a free channel.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace engine
