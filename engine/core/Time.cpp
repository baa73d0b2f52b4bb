/*
 * Advances the game, unscaled and fixed clocks: BeginFrame banks scaled time, and NextFixedStep
 * spends it in fixed steps, called until it returns false.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _gameTime += _deltaTime;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 0.02 s frames from skipping a step through rounding.
    constexpr double kTolerance = 1e-6;
    if (_fixedAccumulator + kTolerance < kFixedDeltaTime) {
        _inFixedStep = false;
        return false;
    }
    // A 0.05 s frame gives two steps and carries 0.01 s over.
    _fixedAccumulator = std::max(0.0, _fixedAccumulator - kFixedDeltaTime);
    _fixedTime += kFixedDeltaTime;
    _inFixedStep = true;
    return true;
}

}  // namespace engine
