#pragma once

#include "engine/core/Routine.h"

#include <any>
#include <functional>
#include <type_traits>

namespace StateMachine {

/// One state's handlers. Every slot always holds a callable (a do-nothing one by default), so the
/// machine never tests a handler for absence.
struct StateMapping {
    /// The no-state mapping: no state value, do-nothing handlers.
    StateMapping() = default;
    /// The mapping of `state`, a value of the machine's enumeration.
    template <class S>
        requires std::is_enum_v<S>
    explicit StateMapping(S state) : State(state) {}

    /// The default plain handler.
    static void DoNothing() {}
    /// The default routine handler: a routine that ends at once.
    static engine::Routine EndAtOnce();

    std::any State;
    bool HasEnterRoutine = false;
    std::function<void()> EnterCall = &DoNothing;
    std::function<engine::Routine()> EnterRoutine = &EndAtOnce;
    bool HasExitRoutine = false;
    std::function<void()> ExitCall = &DoNothing;
    std::function<engine::Routine()> ExitRoutine = &EndAtOnce;
    std::function<void()> Finally = &DoNothing;
    std::function<void()> Update = &DoNothing;
};

}  // namespace StateMachine
