#pragma once

#include "engine/core/Routine.h"
#include "game/flow/FSMAttribute.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace StateMachine {

/// One method that a component offers to its state machines: its marks and the shapes it can be bound
/// as. Made by `MethodTable::Add`; at most one of `PlainCall` and `RoutineCall` is set.
struct DeclaredMethod {
    std::vector<FSMAttribute> Marks;
    /// The class that declares the method (the class of its member pointer).
    std::type_index DeclaringClass = typeid(void);
    /// The member function's C++ type, for messages.
    std::string Signature;
    /// Set when the method takes no parameters and returns nothing; bound to the owner.
    std::function<void()> PlainCall;
    /// Set when the method takes no parameters and returns `engine::Routine`; bound to the owner.
    std::function<engine::Routine()> RoutineCall;
    /// Why the method cannot be bound to the owner at all, else empty.
    std::string OwnerMismatch;
};

}  // namespace StateMachine
