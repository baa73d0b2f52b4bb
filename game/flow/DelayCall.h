#pragma once

#include "engine/core/Routine.h"

#include <functional>

namespace game {

/// A routine that waits `delayTime` seconds of game time (paused while the time scale is 0) and then
/// calls `delayAction` once. Start it on the caller's own component: if that component's object is
/// deactivated or destroyed first, the routine ends and the action is never called.
[[nodiscard]] engine::Routine DelayCall(float delayTime, std::function<void()> delayAction);

}  // namespace game
