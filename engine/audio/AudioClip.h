#pragma once

#include "engine/core/Asset.h"

#include <filesystem>
#include <memory>

struct Mix_Chunk;

namespace engine {

class AudioDevice;

/// A sound decoded into the open device's format (WAV or OGG), ready to play on any channel.
/// Loaded through `Resources` once `RegisterAudioAssetKinds` has run. Memory: the whole decoded
/// sound (44.1 kHz stereo 16-bit: about 176 KB per second).
class AudioClip final : public Asset {
public:
    /// Decodes `file` for `device`; null, after an error line, for a file that cannot be read or
    /// decoded. With the device closed only WAV files load, for their length, and play silently.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                                             const AudioDevice& device);
    ~AudioClip() override;

    /// Seconds of sound, as the file holds it.
    [[nodiscard]] float Length() const { return _length; }
    /// The decoded sound; null when the device was closed at load.
    [[nodiscard]] Mix_Chunk* Chunk() const { return _chunk; }

private:
    AudioClip(Mix_Chunk* chunk, float length) : _chunk(chunk), _length(length) {}

    Mix_Chunk* _chunk;
    float _length;
};

}  // namespace engine
