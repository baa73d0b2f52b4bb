#pragma once

#include <filesystem>
#include <vector>

namespace soundgen {

/// Writes `samples` (-1..1, clipped) as a mono 16-bit PCM WAV file at `rate` Hz. False, after a
/// message on standard error, when the file cannot be written.
[[nodiscard]] bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

}  // namespace soundgen
