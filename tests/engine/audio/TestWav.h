/*
 * Writes sound files for tests: a complete WAV of known length, or any bytes at all to make a
 * broken one. The WAV is put together by hand, header first and then samples, with the low byte
 * first whatever the machine's own byte order.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

/// Writes a mono 16-bit PCM WAV of a quiet sine: `seconds` long at `rate` Hz.
inline void WriteSineWav(const std::filesystem::path& file, float seconds, int rate = 22050) {
    // The fraction is cut off: 0.05 s at 22050 Hz is 1102.5 and gives 1102 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * 3.14159265358979 * 440.0 * i / rate;
        samples[i] = static_cast<std::int16_t>(3000.0 * std::sin(phase));
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto put32 = [&out](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            out.put(static_cast<char>((value >> shift) & 0xff));
    };
    auto put16 = [&out](std::uint16_t value) {
        out.put(static_cast<char>(value & 0xff));
        out.put(static_cast<char>(value >> 8));
    };
    const std::uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    // This size counts what follows it: 36 more header bytes plus the samples.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format block: its size, PCM, one channel, rate, bytes per second, bytes per frame and
    // bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (std::int16_t sample : samples)
        put16(static_cast<std::uint16_t>(sample));
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace engine::test
