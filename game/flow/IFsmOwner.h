#pragma once

#include "game/flow/MethodTable.h"

namespace StateMachine {

/// Implemented by a component whose methods handle the states of the machines it owns. Each machine
/// asks once, when it is created; this stands in for reflection over the class's methods.
class IFsmOwner {
public:
    virtual ~IFsmOwner() = default;

    /// Adds the methods this class declares. A subclass first calls its direct base's version, so the
    /// base's methods come first and its own replace them for the same state and action.
    virtual void DeclareFsmMethods(MethodTable& table) = 0;

protected:
    IFsmOwner() = default;
    IFsmOwner(const IFsmOwner&) = default;
    IFsmOwner& operator=(const IFsmOwner&) = default;
};

}  // namespace StateMachine
