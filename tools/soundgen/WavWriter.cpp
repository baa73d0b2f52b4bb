/*
 * Stores float samples as a mono 16-bit PCM WAV file. WriteWav works out the sizes first, so the
 * header can be written in one pass ahead of the samples.
 */
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace soundgen {
namespace {

// Writes the low `bytes` bytes of `value`, lowest first whatever the host's byte order: 16 in four
// bytes becomes 10 00 00 00 in hex.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "soundgen: cannot write " << file.string() << '\n';
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto byteRate = static_cast<std::uint32_t>(rate) * 2;
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes plus the data, so 100 samples give 236.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put(out, 16, 4);  // PCM format block
    Put(out, 1, 2);   // integer PCM
    Put(out, 1, 2);   // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, byteRate, 4);
    Put(out, 2, 2);   // bytes per frame
    Put(out, 16, 2);  // bits per sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float sample : samples) {
        // Clamped first so that loud samples flatten instead of wrapping round; -1 becomes -32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))), 2);
    }
    // Pushes out buffered bytes, so that a late write error shows in the check below.
    out.flush();
    if (!out) {
        std::cerr << "soundgen: writing " << file.string() << " failed\n";
        return false;
    }
    return true;
}

}  // namespace soundgen
