#pragma once

#include "game/flow/MethodTable.h"

namespace StateMachine {

/// Implemented by a component whose methods handle the states of the machines it owns. Each machine
/// asks once, when it is created; this stands in for reflection over the class's methods.
class IFsmOwner {
public:
    virtual ~IFsmOwner() = default;

    /// Adds the methods this class declares. A subclass first calls its direct base's version and then
    /// adds its own; the machine then binds its own methods first and its direct base's after them
    /// (`MethodTable::BindingOrder`).
    virtual void DeclareFsmMethods(MethodTable& table) = 0;

protected:
    IFsmOwner() = default;
    IFsmOwner(const IFsmOwner&) = default;
    IFsmOwner& operator=(const IFsmOwner&) = default;
};

}  // namespace StateMachine
