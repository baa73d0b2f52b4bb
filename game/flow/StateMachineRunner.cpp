#include "game/flow/StateMachineRunner.h"

namespace StateMachine {

void StateMachineRunner::OnUpdate() {
    // A handler may create another machine here; it waits for the next tick, and the list may grow.
    const std::size_t count = _stateMachineList.size();
    for (std::size_t i = 0; i < count; ++i) {
        const IStateMachine& machine = *_stateMachineList[i];
        const engine::Component* owner = machine.Component();
        if (owner != nullptr && owner->Enabled()) {
            machine.CurrentStateMap().Update();
        }
    }
}

void StateMachineRunner::Update() {
    if (_updatesEveryFrame) {
        OnUpdate();
    }
}

}  // namespace StateMachine
