/*
 * Reads a sound file whole into memory, then either has SDL_mixer convert it to the open device's
 * format or, with the device closed, works out only its length. Both ways divide the byte count by
 * the bytes per frame and the rate. The clip owns its chunk and frees it when destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// An empty result stands for a file that cannot be opened as well as for one without content; the
// caller treats both alike.
std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LogUnreadable(const std::filesystem::path& file, const char* why) {
    Log::Error("Audio: cannot read the sound '{}': {}", file.generic_string(), why);
}

/// The length of a WAV file without a mixer to decode into; negative when it is not a WAV.
float WavLength(SDL_RWops* stream) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    // The 0 leaves the stream open, so closing it stays with the caller.
    if (SDL_LoadWAV_RW(stream, 0, &format, &buffer, &bytes) == nullptr) {
        return -1.0f;
    }
    SDL_FreeWAV(buffer);
    // A frame is one sample for every channel: 16-bit stereo has 4 bytes, so 176400 bytes at 44100
    // Hz last one second.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format.format)) / 8 * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) {
        return -1.0f;
    }
    return static_cast<float>(bytes) / static_cast<float>(frameBytes) / static_cast<float>(format.freq);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, const AudioDevice& device) {
    const std::vector<char> bytes = ReadBytes(file);
    if (bytes.empty()) {
        LogUnreadable(file, "the file is empty or cannot be opened");
        return nullptr;
    }
    // The stream reads straight out of the vector without copying, so the bytes must stay alive
    // until decoding is done.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        LogUnreadable(file, SDL_GetError());
        return nullptr;
    }
    if (!device.IsOpen()) {
        const float length = WavLength(stream);
        SDL_RWclose(stream);
        if (length < 0.0f) {
            LogUnreadable(file, "not a WAV file, and without an audio device nothing else decodes");
            return nullptr;
        }
        return std::shared_ptr<AudioClip>(new AudioClip(nullptr, length));
    }
    // The 1 makes the mixer close the stream, on failure too, so it must not be closed again here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) {
        LogUnreadable(file, SDL_GetError());
        return nullptr;
    }
    // The chunk has already been converted, so its length follows from the device's format, not
    // the file's.
    const int frameBytes = device.BytesPerSample() * device.Channels();
    const float length = static_cast<float>(chunk->alen) / static_cast<float>(frameBytes) /
                         static_cast<float>(device.Frequency());
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, length));
}

AudioClip::~AudioClip() {
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
    }
}

}  // namespace engine
