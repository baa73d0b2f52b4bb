/*
 * Suspends first, then runs the action once, skipping an empty one.
 */
#include "game/flow/DelayCall.h"

namespace game {

engine::Routine DelayCall(float delayTime, std::function<void()> delayAction) {
    co_await engine::WaitSeconds{delayTime};
    if (delayAction) {
        delayAction();
    }
}

}  // namespace game
