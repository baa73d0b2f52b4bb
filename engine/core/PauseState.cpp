/*
 * Holds the running time scale in _savedScale from Pause to Resume.
 */
#include "engine/core/PauseState.h"

#include "engine/core/Log.h"

namespace engine {

void PauseState::Pause(PauseReason reason) {
    // A second Pause would save the 0 set by the first, and Resume could not restore the real
    // scale.
    if (Paused() || reason == PauseReason::None) {
        return;
    }
    _reason = reason;
    _savedScale = _time.TimeScale();
    _time.SetTimeScale(0.0f);
    Log::Info("Game paused ({})",
              reason == PauseReason::FocusLost ? "the window lost focus" : "by the player");
}

void PauseState::Resume() {
    if (!Paused()) {
        return;
    }
    _reason = PauseReason::None;
    if (_time.TimeScale() == 0.0f) {
        _time.SetTimeScale(_savedScale);
    }
    Log::Info("Game resumed");
}

}  // namespace engine
