/*
 * Turns animator state changes into calls on marked methods. Awake finds the animator and fills
 * six tables, three moments by two call shapes, keyed by state hash; StateMachineUpdate then looks
 * up the current state in them and compares it with _lastState. The tables hold calls bound to the
 * components, so discovery has to run again when the object's components change.
 */
#include "game/tool/anim/AnimatorStateMachineUtil.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

#include <array>

namespace AnimatorStateMachineUtil {

namespace {

// The animation system's hash, read as the signed 32-bit value the lookups are keyed by.
std::int32_t StateHash(const std::string& state) {
    // Both sides of a lookup need this signed form: a hash of 0xFFFFFFFF becomes -1 here and in
    // StateMachineUpdate.
    return static_cast<std::int32_t>(engine::AnimatorController::StringToHash(state));
}

template <class Map>
void RunActions(const Map& map, std::int32_t hash) {
    if (auto found = map.find(hash); found != map.end()) {
        // This walks the live vector, so an action must not call DiscoverStateMethods, which
        // clears it.
        for (const auto& action : found->second) {
            action();
        }
    }
}

template <class Map>
void RunActions(const Map& map, std::int32_t hash, engine::Animator& animator) {
    if (auto found = map.find(hash); found != map.end()) {
        for (const auto& action : found->second) {
            action(animator);
        }
    }
}

}  // namespace

void AnimatorStateMachineUtil::Awake() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    DiscoverStateMethods();
}

void AnimatorStateMachineUtil::Update() {
    if (AutoUpdate) {
        StateMachineUpdate();
    }
}

void AnimatorStateMachineUtil::DiscoverStateMethods() {
    // Clearing first lets a repeated call rebuild the tables instead of binding each method twice.
    // _lastState is kept, so a rebuild alone does not run the current state's enter actions again.
    HashToAnimString.clear();
    StateHashToEnterMethod.clear();
    StateHashToEnterParameterMethod.clear();
    StateHashToExitMethod.clear();
    StateHashToExitParameterMethod.clear();
    StateHashToUpdateMethod.clear();
    StateHashToUpdateParameterMethod.clear();

    // Marks of one method bind update first, then enter, then exit, whatever order they were listed in.
    constexpr std::array kOrder{StateMark::Update, StateMark::Enter, StateMark::Exit};
    for (const auto& component : GetGameObject().Components()) {
        auto* owner = dynamic_cast<IStateMethodOwner*>(component.get());
        if (owner == nullptr) {
            continue;
        }
        // The table lives for one component only; the lookups copy its calls, which point at the
        // component and not at the table.
        StateMethodTable table(*component);
        owner->DeclareStateMethods(table);
        for (const auto& method : table.Methods()) {
            if (!method.PlainCall && !method.AnimatorCall) {
                continue;  // a shape the hooks cannot call
            }
            for (StateMark kind : kOrder) {
                for (const auto& mark : method.Marks) {
                    if (mark.Kind != kind) {
                        continue;
                    }
                    // A method marked for several states is bound under each hash, and the same
                    // mark given twice makes it run twice.
                    const std::int32_t hash = StateHash(mark.State);
                    HashToAnimString[hash] = mark.State;
                    if (method.PlainCall) {
                        Lookup& lookup = kind == StateMark::Update  ? StateHashToUpdateMethod
                                         : kind == StateMark::Enter ? StateHashToEnterMethod
                                                                    : StateHashToExitMethod;
                        lookup[hash].push_back(method.PlainCall);
                    } else {
                        ParameterLookup& lookup = kind == StateMark::Update ? StateHashToUpdateParameterMethod
                                                  : kind == StateMark::Enter ? StateHashToEnterParameterMethod
                                                                             : StateHashToExitParameterMethod;
                        lookup[hash].push_back(method.AnimatorCall);
                    }
                }
            }
        }
    }
}

void AnimatorStateMachineUtil::StateMachineUpdate() {
    engine::Animator* animator = _animator.Get();
    // Nothing runs without a current state, and _lastState stays as it was, so a change is still
    // noticed on the next call that has one.
    if (animator == nullptr || animator->CurrentState() == nullptr) {
        return;
    }
    const auto hash = static_cast<std::int32_t>(animator->CurrentState()->fullPathHash);
    // Going from Run to Jump runs Run's exit, Jump's enter and Jump's update in one call. On the
    // first call _lastState is 0, so the starting state gets its enter actions, and the exit
    // lookup finds nothing unless a state hashes to 0.
    if (hash != _lastState) {
        RunActions(StateHashToExitMethod, _lastState);
        RunActions(StateHashToExitParameterMethod, _lastState, *animator);
        RunActions(StateHashToEnterMethod, hash);
        RunActions(StateHashToEnterParameterMethod, hash, *animator);
    }
    RunActions(StateHashToUpdateMethod, hash);
    RunActions(StateHashToUpdateParameterMethod, hash, *animator);
    // Stored last, so _lastState still holds the previous state while the actions run.
    _lastState = hash;
}

void AnimatorStateMachineUtil::ReadFields(engine::FieldReader& reader) {
    reader.Read("AutoUpdate", AutoUpdate);
}

}  // namespace AnimatorStateMachineUtil
