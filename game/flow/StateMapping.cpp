/*
 * Supplies the default routine of a state mapping; its lone co_return is what makes it a
 * coroutine.
 */
#include "game/flow/StateMapping.h"

namespace StateMachine {

engine::Routine StateMapping::EndAtOnce() {
    co_return;
}

}  // namespace StateMachine
