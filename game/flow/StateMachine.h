#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/ChangedEvent.h"
#include "game/flow/EnumTraits.h"
#include "game/flow/FSMActionName.h"
#include "game/flow/FSMAttribute.h"
#include "game/flow/IFsmOwner.h"
#include "game/flow/IStateMachine.h"
#include "game/flow/MethodTable.h"
#include "game/flow/StateMachineRunner.h"
#include "game/flow/StateMapping.h"

#include <any>
#include <map>
#include <optional>
#include <string>
#include <utility>

/// A state machine keyed by an enumeration, whose handlers are methods of its owner component.
///
///     enum class Door { Closed, Opening, Open };   // with a StateMachine::EnumTraits<Door> (EnumTraits.h)
///
///     class DoorCtrl : public engine::Component, public StateMachine::IFsmOwner {
///     public:
///         void Awake() override {
///             _fsm = &StateMachine::StateMachine<Door>::Initialize(*this, Door::Closed);
///         }
///         void DeclareFsmMethods(StateMachine::MethodTable& table) override {
///             using StateMachine::FSMActionName;
///             using StateMachine::FSMAttribute;
///             table.Add(&DoorCtrl::ClosedEnter, FSMAttribute("Closed", FSMActionName::Enter))
///                 .Add(&DoorCtrl::OpeningEnter, FSMAttribute("Opening", FSMActionName::Enter))
///                 .Add(&DoorCtrl::OpenUpdate, FSMAttribute("Open", FSMActionName::Update));
///         }
///     private:
///         void ClosedEnter();
///         engine::Routine OpeningEnter();   // a timed handler: the change completes when it ends
///         void OpenUpdate();                // every frame while Open and this component is enabled
///         StateMachine::StateMachine<Door>* _fsm = nullptr;
///     };
///
///     auto token = _fsm->Changed().Add([](Door entered) { ... });
///     _fsm->ChangeState(Door::Opening);
///     _fsm->Changed().Remove(token);
///
/// Marks may also be given as a list, `Add(&DoorCtrl::ClosedEnter, {FSMAttribute(...)})`. A subclass
/// overrides `DeclareFsmMethods`, calls its direct base's version first and then adds its own. The
/// machine binds the owner class's own methods and then its direct base's, so for the same state and
/// action the base's handler is the one bound; handlers of classes above the direct base are not bound.
namespace StateMachine {

namespace detail {
[[noreturn]] void ThrowEmptyEnum();
[[noreturn]] void ThrowNotConfigured();
[[noreturn]] void ThrowNoSuchState(const std::string& name);
[[noreturn]] void ThrowOwnerDestroyed();
/// Binds `method` into `mapping` by the action of `mark`; throws std::invalid_argument on a misfit.
void BindHandler(StateMapping& mapping, const FSMAttribute& mark, const DeclaredMethod& method);
/// The methods `owner` declares; none when it is no `IFsmOwner`.
[[nodiscard]] MethodTable CollectMethods(engine::Component& owner);
void LogStoppedChange(const std::string& destination);
void LogInactiveRunner(const std::string& destination);
}  // namespace detail

/// Runs one owner component's handlers for the states of `T`. Owned by its `StateMachineRunner`,
/// alive as long as the runner. Main thread only, except `Changed().Add/Remove`.
template <ListedEnum T>
class StateMachine final : public IStateMachine {
    static_assert(IsStrictlyAscending<T>(),
                  "EnumTraits<T>::Values must list each value once, in ascending order of value");

public:
    /// Finds the `StateMachineRunner` on `component`'s object, adding one if there is none, and makes a
    /// machine there. Throws std::invalid_argument for an enumeration without values or a handler that
    /// cannot be bound.
    static StateMachine& Initialize(engine::Component& component) {
        engine::GameObject& object = component.GetGameObject();
        auto* runner = object.GetComponent<StateMachineRunner>();
        if (runner == nullptr) {
            runner = &object.AddComponent<StateMachineRunner>();
        }
        return runner->Initialize<T>(component);
    }
    /// The same, then `ChangeState(startState)`.
    static StateMachine& Initialize(engine::Component& component, T startState) {
        StateMachine& machine = Initialize(component);
        machine.ChangeState(startState);
        return machine;
    }

    /// Use `Initialize`; `runner` runs the timed routines and must outlive the machine.
    StateMachine(StateMachineRunner& runner, engine::Component& component);
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// Requests a change to `newState`; a request for the current state does nothing. Plain handlers
    /// complete the change inside this call; timed ones over later frames, and requests meanwhile are
    /// redirected (during the old state's exit routine) or queued (during the new one's enter routine).
    /// Throws std::invalid_argument for a value that is no listed state, std::logic_error once the owner
    /// component is destroyed; the machine is unchanged then.
    void ChangeState(T newState);

    /// None before the first change.
    [[nodiscard]] std::optional<T> State() const { return StateOf(*_currentStateMap); }
    /// The state before the last change; the zero value of `T` while the previous mapping is no state.
    [[nodiscard]] T LastState() const {
        return _lastState != nullptr ? StateOf(*_lastState).value_or(T{}) : T{};
    }
    [[nodiscard]] const StateMapping& CurrentStateMap() const override { return *_currentStateMap; }
    [[nodiscard]] engine::Component* Component() const override { return _component.Get(); }
    /// Raised after each completed change with the state current at that moment.
    [[nodiscard]] ChangedEvent<T>& Changed() { return _changed; }

private:
    [[nodiscard]] static std::optional<T> StateOf(const StateMapping& mapping) {
        const T* state = std::any_cast<T>(&mapping.State);
        return state != nullptr ? std::optional<T>(*state) : std::nullopt;
    }
    [[nodiscard]] std::string NameOf(const StateMapping* mapping) const {
        const auto state = mapping != nullptr ? StateOf(*mapping) : std::nullopt;
        return state ? EnumName(*state) : std::string();
    }
    [[nodiscard]] bool OwnerAlive() const { return static_cast<bool>(_component); }
    /// True when the running timed change was stopped from outside (its object was deactivated).
    [[nodiscard]] bool TransitionStopped() const {
        return _isInTransition && _currentTransition.IsValid() && _currentTransition.IsDone();
    }
    void ClearTransition();
    void ChangeAtOnce(StateMapping& next);
    engine::Routine ChangeToNewStateRoutine(StateMapping* next);
    engine::Routine WaitForPreviousTransition(StateMapping* next);

    StateMachineRunner& _engine;
    engine::Ref<engine::Component> _component;
    std::optional<std::map<T, StateMapping>> _stateLookup;
    StateMapping _noState;
    StateMapping* _currentStateMap = &_noState;
    StateMapping* _lastState = nullptr;
    StateMapping* _destinationState = nullptr;
    bool _isInTransition = false;
    engine::RoutineHandle _currentTransition;
    // Set from just before the routine starts, so that a request made by its first step sees it.
    std::optional<engine::RoutineHandle> _exitRoutine;
    std::optional<engine::RoutineHandle> _enterRoutine;
    engine::RoutineHandle _queuedChange;
    ChangedEvent<T> _changed;
};

template <ListedEnum T>
StateMachine<T>::StateMachine(StateMachineRunner& runner, engine::Component& component)
    : _engine(runner), _component(&component) {
    const auto& values = EnumTraits<T>::Values;
    if (values.empty()) {
        detail::ThrowEmptyEnum();
    }
    auto& lookup = _stateLookup.emplace();
    for (const auto& [value, name] : values) {
        lookup.emplace(value, StateMapping(value));
    }
    const MethodTable table = detail::CollectMethods(component);
    for (const DeclaredMethod* method : table.BindingOrder()) {
        if (method->Marks.size() != 1) {
            continue;
        }
        const FSMAttribute& mark = method->Marks.front();
        if (const auto state = ParseEnumName<T>(mark.EnumValue)) {
            detail::BindHandler(lookup.at(*state), mark, *method);
        }
    }
}

template <ListedEnum T>
void StateMachine<T>::ChangeState(T newState) {
    if (!_stateLookup) {
        detail::ThrowNotConfigured();
    }
    const auto found = _stateLookup->find(newState);
    if (found == _stateLookup->end()) {
        detail::ThrowNoSuchState(EnumName(newState));
    }
    if (!OwnerAlive()) {
        detail::ThrowOwnerDestroyed();
    }
    StateMapping& next = found->second;
    if (&next == _currentStateMap) {
        return;
    }
    if (_queuedChange.IsValid()) {
        _engine.StopRoutine(_queuedChange);
        _queuedChange = {};
    }
    if (TransitionStopped()) {
        detail::LogStoppedChange(NameOf(_destinationState));
        ClearTransition();
    }
    if (_isInTransition) {
        if (_exitRoutine) {
            _destinationState = &next;
            return;
        }
        if (_enterRoutine) {
            _queuedChange = _engine.StartRoutine(WaitForPreviousTransition(&next));
            return;
        }
    }
    if (_currentStateMap->HasExitRoutine || next.HasEnterRoutine) {
        _isInTransition = true;
        _currentTransition = {};
        const engine::RoutineHandle transition = _engine.StartRoutine(ChangeToNewStateRoutine(&next));
        if (!transition.IsValid()) {
            detail::LogInactiveRunner(NameOf(&next));
            ClearTransition();
            return;
        }
        // A change started by the routine's first step is the one still running, if any.
        if (!_currentTransition.IsValid()) {
            _currentTransition = transition;
        }
        return;
    }
    ChangeAtOnce(next);
}

template <ListedEnum T>
void StateMachine<T>::ClearTransition() {
    _isInTransition = false;
    _exitRoutine.reset();
    _enterRoutine.reset();
    _currentTransition = {};
}

template <ListedEnum T>
void StateMachine<T>::ChangeAtOnce(StateMapping& next) {
    StateMapping& current = *_currentStateMap;
    current.ExitCall();
    current.Finally();
    _lastState = &current;
    _currentStateMap = &next;
    next.EnterCall();
    // A change made by the Enter handler has already completed: report the state it left current.
    _changed.Raise(*StateOf(*_currentStateMap));
    _isInTransition = false;
}

template <ListedEnum T>
engine::Routine StateMachine<T>::ChangeToNewStateRoutine(StateMapping* next) {
    _destinationState = next;
    if (_currentStateMap->HasExitRoutine) {
        engine::Routine exitRoutine = _currentStateMap->ExitRoutine();
        if (exitRoutine.IsValid()) {
            _exitRoutine.emplace();
            const engine::RoutineHandle exiting = _engine.StartRoutine(std::move(exitRoutine));
            _exitRoutine = exiting;
            co_await exiting;
            if (!OwnerAlive()) {
                co_return;
            }
        }
        _exitRoutine.reset();
        _currentStateMap->Finally();
    } else {
        _currentStateMap->ExitCall();
        _currentStateMap->Finally();
    }
    _lastState = _currentStateMap;
    _currentStateMap = _destinationState;
    if (_currentStateMap->HasEnterRoutine) {
        engine::Routine enterRoutine = _currentStateMap->EnterRoutine();
        if (enterRoutine.IsValid()) {
            _enterRoutine.emplace();
            const engine::RoutineHandle entering = _engine.StartRoutine(std::move(enterRoutine));
            _enterRoutine = entering;
            co_await entering;
            if (!OwnerAlive()) {
                co_return;
            }
        }
        _enterRoutine.reset();
    } else {
        _currentStateMap->EnterCall();
    }
    _changed.Raise(*StateOf(*_currentStateMap));
    _isInTransition = false;
}

template <ListedEnum T>
engine::Routine StateMachine<T>::WaitForPreviousTransition(StateMapping* next) {
    while (_isInTransition) {
        co_await engine::NextFrame{};
    }
    if (OwnerAlive()) {
        ChangeState(*StateOf(*next));
    }
}

}  // namespace StateMachine
