#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of randomness, seeded once per run (`--seed`) so runs repeat exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed), _seed(seed) {}

    void Reseed(std::uint64_t seed) {
        _seed = seed;
        _engine.seed(seed);
    }
    [[nodiscard]] std::uint64_t Seed() const { return _seed; }
    /// Uniform in [min, max).
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_engine); }
    /// Uniform in [min, max) for whole numbers; min when the range is empty.
    int Range(int min, int max) {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(_engine);
    }
    /// Uniform in [0, 1].
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_engine); }

private:
    std::mt19937_64 _engine;
    std::uint64_t _seed;
};

}  // namespace engine
