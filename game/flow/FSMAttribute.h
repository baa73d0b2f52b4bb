#pragma once

#include "game/flow/FSMActionName.h"

#include <string>
#include <utility>

namespace StateMachine {

/// Marks a declared method as the handler of one state and action. The state is named by its text as
/// the enumeration spells it, so a mark can name a state of some other machine and simply not bind.
struct FSMAttribute {
    FSMAttribute(std::string enumValue, FSMActionName actionName)
        : EnumValue(std::move(enumValue)), ActionName(actionName) {}

    std::string EnumValue;
    FSMActionName ActionName;
};

}  // namespace StateMachine
