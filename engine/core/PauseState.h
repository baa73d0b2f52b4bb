#pragma once

#include "engine/core/Time.h"

namespace engine {

/// Why the game stands still.
enum class PauseReason { None, FocusLost, Player };

/// The game's pause: game time stops (time scale 0) while paused and the scale it had comes back on
/// resume. The application pauses on focus loss and Escape; a pause screen reads `Paused()` to show
/// itself and calls `Resume()`. Until the game says it shows one (`SetShownByGame(true)`), the
/// application resumes on the next press instead, so a player is never left in a frozen game.
/// Main thread only.
class PauseState {
public:
    explicit PauseState(Time& time) : _time(time) {}

    [[nodiscard]] bool Paused() const { return _reason != PauseReason::None; }
    [[nodiscard]] PauseReason Reason() const { return _reason; }

    /// No effect while already paused (the first reason stays).
    void Pause(PauseReason reason);
    /// Gives game time back the scale it had, unless something set another scale meanwhile.
    void Resume();
    void Toggle(PauseReason reason) { Paused() ? Resume() : Pause(reason); }

    void SetShownByGame(bool shown) { _shownByGame = shown; }
    [[nodiscard]] bool ShownByGame() const { return _shownByGame; }

private:
    Time& _time;
    PauseReason _reason = PauseReason::None;
    float _savedScale = 1.0f;
    bool _shownByGame = false;
};

}  // namespace engine
