#include "tools/soundgen/SoundRecipes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace soundgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// Seeded white noise in -1..1, so that a clip comes out the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

/// A short attack then an exponential fall; ends at zero so that clips do not click at their end.
float Envelope(double t, double length, double attack, double decay) {
    const double rise = t < attack ? t / attack : 1.0;
    const double fall = std::exp(-(t - attack > 0 ? t - attack : 0.0) / decay);
    const double tail = (length - t) < 0.005 ? (length - t) / 0.005 : 1.0;
    return static_cast<float>(rise * fall * (tail > 0 ? tail : 0.0));
}

/// A tone whose pitch glides from `from` to `to` Hz over `seconds`, with a little of its octave.
std::vector<float> Sweep(double seconds, double from, double to, double decay, float gain) {
    std::vector<float> out(Frames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double pitch = from + (to - from) * (t / seconds);
        phase += kTwoPi * pitch / kRate;
        const double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
        out[i] = gain * Envelope(t, seconds, 0.004, decay) * static_cast<float>(tone / 1.25);
    }
    return out;
}

/// Notes one after another, each `noteSeconds` long, each with its own envelope.
std::vector<float> Notes(std::initializer_list<double> pitches, double noteSeconds, double decay,
                         float gain) {
    std::vector<float> out;
    for (double pitch : pitches) {
        auto note = Sweep(noteSeconds, pitch, pitch, decay, gain);
        out.insert(out.end(), note.begin(), note.end());
    }
    return out;
}

/// Noise through a one-pole low-pass: a dull knock rather than a hiss.
std::vector<float> Knock(double seconds, std::uint32_t seed, float smoothing, float gain) {
    std::vector<float> out(Frames(seconds));
    Noise noise(seed);
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += smoothing * (noise.Next() - low);
        out[i] = gain * Envelope(t, seconds, 0.002, seconds / 4.0) * low;
    }
    return out;
}

void Mix(std::vector<float>& into, const std::vector<float>& add) {
    for (std::size_t i = 0; i < into.size() && i < add.size(); ++i) {
        into[i] += add[i];
    }
}

}  // namespace

std::vector<Clip> MakeClips() {
    std::vector<Clip> clips;
    clips.push_back({"Click", Sweep(0.04, 1800.0, 1500.0, 0.012, 0.6f)});
    clips.push_back({"Coin", Notes({988.0, 1319.0}, 0.09, 0.05, 0.5f)});
    clips.push_back({"Gain", Sweep(0.22, 420.0, 900.0, 0.12, 0.5f)});
    auto lose = Sweep(0.25, 520.0, 180.0, 0.12, 0.5f);
    Mix(lose, Knock(0.25, 7u, 0.3f, 0.3f));
    clips.push_back({"Lose", std::move(lose)});
    clips.push_back({"Hit", Knock(0.12, 11u, 0.15f, 0.9f)});
    clips.push_back({"Win", Notes({523.25, 659.25, 783.99, 1046.5}, 0.15, 0.09, 0.45f)});
    clips.push_back({"Fail", Notes({392.0, 329.63, 261.63}, 0.2, 0.12, 0.45f)});
    return clips;
}

}  // namespace soundgen
