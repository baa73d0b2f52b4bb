#pragma once

#include "engine/platform/Environment.h"

#include <filesystem>

namespace engine {

/// Whether this machine can play sound at all, looked up without opening anything: a sound server's
/// socket (PulseAudio, PipeWire), a named server, or a sound card that the kernel lists. An explicit
/// SDL_AUDIODRIVER is the user's choice and counts as available.
class SoundOutput {
public:
    enum class Available { Yes, No };

    /// `root` prefixes /proc and /dev (tests point it at a fixture folder).
    [[nodiscard]] static Available Probe(const Environment& environment,
                                         const std::filesystem::path& root = "/");
};

}  // namespace engine
