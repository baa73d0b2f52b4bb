#include "engine/core/PauseState.h"

namespace engine {

void PauseState::Pause(PauseReason reason) {
    if (Paused() || reason == PauseReason::None) {
        return;
    }
    _reason = reason;
    _savedScale = _time.TimeScale();
    _time.SetTimeScale(0.0f);
}

void PauseState::Resume() {
    if (!Paused()) {
        return;
    }
    _reason = PauseReason::None;
    if (_time.TimeScale() == 0.0f) {
        _time.SetTimeScale(_savedScale);
    }
}

}  // namespace engine
