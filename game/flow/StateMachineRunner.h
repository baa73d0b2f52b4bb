#pragma once

#include "engine/core/Component.h"
#include "game/flow/EnumTraits.h"
#include "game/flow/IStateMachine.h"

#include <memory>
#include <utility>
#include <vector>

namespace StateMachine {

template <ListedEnum T>
class StateMachine;

/// Holds the state machines of one scene object, runs their timed routines and ticks their current
/// state's Update handler. Usually added by `StateMachine<T>::Initialize`; include StateMachine.h to
/// call `Initialize` here.
class StateMachineRunner : public engine::Component {
public:
    /// A new machine for `component`, held (and owned) by this runner for the runner's whole life.
    /// Throws std::invalid_argument as the machine's construction does.
    template <ListedEnum T>
    StateMachine<T>& Initialize(engine::Component& component) {
        auto machine = std::make_unique<StateMachine<T>>(*this, component);
        StateMachine<T>& created = *machine;
        _stateMachineList.push_back(std::move(machine));
        return created;
    }
    /// The same, then `ChangeState(startState)`.
    template <ListedEnum T>
    StateMachine<T>& Initialize(engine::Component& component, T startState) {
        StateMachine<T>& created = Initialize<T>(component);
        created.ChangeState(startState);
        return created;
    }

    /// Ticks every held machine once, in creation order: the current state's Update handler runs when
    /// the machine's owner component is enabled.
    void OnUpdate();

    /// True at creation: the runner then ticks by itself every frame; when false the owner calls
    /// `OnUpdate` instead.
    [[nodiscard]] bool UpdatesEveryFrame() const { return _updatesEveryFrame; }
    void SetUpdatesEveryFrame(bool updatesEveryFrame) { _updatesEveryFrame = updatesEveryFrame; }

    void Update() override;

private:
    std::vector<std::unique_ptr<IStateMachine>> _stateMachineList;
    bool _updatesEveryFrame = true;
};

}  // namespace StateMachine
