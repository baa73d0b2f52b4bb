#pragma once

#include "game/flow/StateMapping.h"

namespace engine {
class Component;
}

namespace StateMachine {

/// What the runner needs of a machine, whatever its enumeration.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    IStateMachine(const IStateMachine&) = delete;
    IStateMachine& operator=(const IStateMachine&) = delete;

    /// The owning component; null once it has been destroyed.
    [[nodiscard]] virtual engine::Component* Component() const = 0;
    /// Never empty: the no-state mapping until the first change.
    [[nodiscard]] virtual const StateMapping& CurrentStateMap() const = 0;

protected:
    IStateMachine() = default;
};

}  // namespace StateMachine
