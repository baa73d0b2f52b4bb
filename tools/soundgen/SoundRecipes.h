#pragma once

#include <string>
#include <vector>

namespace soundgen {

/// Output rate of every clip, in Hz.
inline constexpr int kRate = 22050;

/// One clip: its resource name under "Sounds/" and its samples (-1..1) at kRate.
struct Clip {
    std::string name;
    std::vector<float> samples;
};

/// Every clip the game ships, synthesised from sines, sweeps and seeded noise under envelopes.
/// The same program always yields the same samples.
[[nodiscard]] std::vector<Clip> MakeClips();

}  // namespace soundgen
