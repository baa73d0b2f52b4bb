#pragma once

#include <chrono>

namespace engine {

/// Holds a windowed game to a frame rate where the display's vertical sync does not (virtual displays,
/// drivers that ignore the swap interval): after each frame, how long to wait before the next.
/// Deadlines advance by whole periods, so the rate holds on average; a frame that ran late by more
/// than a period starts a new schedule instead of bursting to catch up. Pure logic: the caller sleeps.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `framesPerSecond` 0 or less: no cap (every wait is zero).
    explicit FramePacer(int framesPerSecond);

    [[nodiscard]] int FramesPerSecond() const { return _fps; }
    [[nodiscard]] Clock::duration Period() const { return _period; }

    /// The moment to start the next frame, given that the current one ended at `now`. The first call
    /// starts the schedule at `now` (no wait).
    [[nodiscard]] Clock::time_point NextFrameStart(Clock::time_point now);

private:
    int _fps = 0;
    Clock::duration _period{0};
    Clock::time_point _deadline{};
    bool _started = false;
};

}  // namespace engine
