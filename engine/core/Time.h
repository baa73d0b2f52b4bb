#pragma once

#include <cstdint>

namespace engine {

/// The clocks of the frame loop. The engine advances them; everyone else reads them.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    /// A frame longer than this (a hitch, a debugger stop) counts as this long.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    /// Seconds of game time since the last frame (scaled); inside a physics step, the fixed step.
    [[nodiscard]] float DeltaTime() const { return _inFixedStep ? FixedDeltaTime() : _deltaTime; }
    /// Seconds since the last frame, ignoring the time scale.
    [[nodiscard]] float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    [[nodiscard]] float FixedDeltaTime() const { return kFixedDeltaTime; }
    /// Seconds of game time since the start; stands still while the time scale is 0.
    [[nodiscard]] double GameTime() const { return _gameTime; }
    /// Seconds since the start, ignoring the time scale (in headless runs, the sum of frame deltas).
    [[nodiscard]] double UnscaledTime() const { return _unscaledTime; }
    /// Game time at which the current (or last) physics step began.
    [[nodiscard]] double FixedTime() const { return _fixedTime; }
    /// 0 pauses game time, physics and everything that waits on game time; 1 is normal speed.
    [[nodiscard]] float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames begun since the start; the first frame is 1.
    [[nodiscard]] std::int64_t FrameCount() const { return _frameCount; }
    [[nodiscard]] bool InFixedStep() const { return _inFixedStep; }

    /// Starts a frame that lasted `unscaledSeconds` of real time.
    void BeginFrame(float unscaledSeconds);
    /// True while another physics step is due in this frame; each true advances the fixed clock.
    [[nodiscard]] bool NextFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
