#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tool/anim/StateMethodTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Animator;
}

namespace AnimatorStateMachineUtil {

struct StateMethod {
    std::int32_t StateHash = 0;
    std::function<void()> Method;
};

struct StateMethodHasParameter {
    std::int32_t StateHash = 0;
    std::function<void(engine::Animator&)> Method;
};

/// Calls the marked methods of the components beside it when the animator of its object enters,
/// stays in or leaves a state (layer 0). Per frame, when the state changed: the old state's exit
/// actions, then the new state's enter actions; then the current state's update actions. Within each,
/// parameterless actions run before those that take the animator, in discovery order.
class AnimatorStateMachineUtil final : public engine::Component {
public:
    using Lookup = std::unordered_map<std::int32_t, std::vector<std::function<void()>>>;
    using ParameterLookup =
        std::unordered_map<std::int32_t, std::vector<std::function<void(engine::Animator&)>>>;

    /// Per-frame checks run by `Update` when true; when false the owner calls `StateMachineUpdate`.
    bool AutoUpdate = true;
    std::unordered_map<std::int32_t, std::string> HashToAnimString;

    Lookup StateHashToEnterMethod;
    ParameterLookup StateHashToEnterParameterMethod;
    Lookup StateHashToExitMethod;
    ParameterLookup StateHashToExitParameterMethod;
    Lookup StateHashToUpdateMethod;
    ParameterLookup StateHashToUpdateParameterMethod;

    [[nodiscard]] engine::Animator* Animator() const { return _animator.Get(); }

    /// Rebuilds every lookup from the marked methods of the components of this object, in order.
    void DiscoverStateMethods();
    /// Compares layer 0's current state with the last one seen and runs the bound actions.
    void StateMachineUpdate();

    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _animator;
    std::int32_t _lastState = 0;
};

}  // namespace AnimatorStateMachineUtil
