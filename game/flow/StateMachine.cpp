/*
 * Does the state machine's work that needs no enumeration type: gathering the owner's methods,
 * binding them to states, and raising errors or log lines. The machine's constructor calls
 * CollectMethods once, then BindHandler for each singly marked method whose mark names a listed
 * state. Since that follows binding order, a later method for the same state and action takes over
 * from an earlier one. A misfit throws out of the constructor.
 */
#include "game/flow/StateMachine.h"
#include "game/flow/Logger.h"

#include <stdexcept>

namespace StateMachine::detail {

namespace {

[[noreturn]] void ThrowUnfit(const FSMAttribute& mark, const DeclaredMethod& method,
                             const std::string& reason) {
    throw std::invalid_argument("Cannot bind " + method.Signature + " marked FSMAttribute(\"" +
                                mark.EnumValue + "\", " + EnumName(mark.ActionName) +
                                ") as a state handler: " + reason);
}

void BindEnterOrExit(const FSMAttribute& mark, const DeclaredMethod& method, bool& hasRoutine,
                     std::function<engine::Routine()>& routine, std::function<void()>& call) {
    if (method.RoutineCall) {
        hasRoutine = true;
        routine = method.RoutineCall;
    } else if (method.PlainCall) {
        // The flag must be cleared here: the machine tests it before choosing between routine and
        // call, so a plain handler replacing a timed one would otherwise never run.
        hasRoutine = false;
        call = method.PlainCall;
    } else {
        ThrowUnfit(mark, method,
                   "an Enter or Exit handler takes no parameters and returns void or engine::Routine");
    }
}

void BindPlain(const FSMAttribute& mark, const DeclaredMethod& method, std::function<void()>& call) {
    if (!method.PlainCall) {
        ThrowUnfit(mark, method, "a Finally or Update handler takes no parameters and returns void");
    }
    // The copied call holds a raw pointer to the owner, so it must not run once the owner is
    // destroyed; ChangeState checks for that first.
    call = method.PlainCall;
}

}  // namespace

void ThrowEmptyEnum() {
    throw std::invalid_argument("Enum provided to Initialize must have at least 1 visible definition");
}

void ThrowNotConfigured() {
    throw std::logic_error(
        "States have not been configured, please call initialized before trying to set state");
}

void ThrowNoSuchState(const std::string& name) {
    throw std::invalid_argument("No state with the name " + name +
                                " can be found. Please make sure you are called the correct type the "
                                "statemachine was initialized with");
}

void ThrowOwnerDestroyed() {
    throw std::logic_error("The state machine's owner component has been destroyed");
}

void BindHandler(StateMapping& mapping, const FSMAttribute& mark, const DeclaredMethod& method) {
    // Tested before the shape, because a mismatched owner leaves both calls empty and the error
    // would otherwise blame the method's signature.
    if (!method.OwnerMismatch.empty()) {
        ThrowUnfit(mark, method, method.OwnerMismatch);
    }
    switch (mark.ActionName) {
        case FSMActionName::Enter:
            BindEnterOrExit(mark, method, mapping.HasEnterRoutine, mapping.EnterRoutine, mapping.EnterCall);
            break;
        case FSMActionName::Exit:
            BindEnterOrExit(mark, method, mapping.HasExitRoutine, mapping.ExitRoutine, mapping.ExitCall);
            break;
        case FSMActionName::Finally:
            BindPlain(mark, method, mapping.Finally);
            break;
        case FSMActionName::Update:
            BindPlain(mark, method, mapping.Update);
            break;
    }
}

MethodTable CollectMethods(engine::Component& owner) {
    MethodTable table(owner);
    // A cross-cast between two separate bases of the owner's class; if it fails, the table stays
    // empty and no handler is bound.
    if (auto* declarer = dynamic_cast<IFsmOwner*>(&owner)) {
        declarer->DeclareFsmMethods(table);
    }
    return table;
}

// The caller then clears the stopped transition and carries on with the new request.
void LogStoppedChange(const std::string& destination) {
    game::Logger::LogWarning("State machine: the timed change to {} was stopped before it finished",
                             destination);
}

// Reached when the runner returns an invalid handle; the caller then drops the request instead of
// queuing it.
void LogInactiveRunner(const std::string& destination) {
    game::Logger::LogError("State machine: cannot change to {}: its timed handlers need an active object",
                           destination);
}

}  // namespace StateMachine::detail
