#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace AnimatorStateMachineUtil {

/// Which moment of an animator state a method is marked for.
enum class StateMark { Update = 0, Enter = 1, Exit = 2 };

/// One mark on a method: the moment and the state's full path ("Base Layer.Run").
struct StateMethodMark {
    StateMark Kind = StateMark::Enter;
    std::string State;
};

[[nodiscard]] inline StateMethodMark StateEnterMethod(std::string state) {
    return {StateMark::Enter, std::move(state)};
}
[[nodiscard]] inline StateMethodMark StateUpdateMethod(std::string state) {
    return {StateMark::Update, std::move(state)};
}
[[nodiscard]] inline StateMethodMark StateExitMethod(std::string state) {
    return {StateMark::Exit, std::move(state)};
}

/// One marked method of a component, bound to that component. At most one of the calls is set; a
/// method of any other shape keeps both empty and is skipped by discovery.
struct MarkedStateMethod {
    std::vector<StateMethodMark> Marks;
    std::function<void()> PlainCall;
    std::function<void(engine::Animator&)> AnimatorCall;
};

/// The methods a component marks for animator states, in the order the class declares them. The
/// language has no attributes to discover, so a component lists its marked methods here.
class StateMethodTable {
public:
    explicit StateMethodTable(engine::Component& owner) : _owner(owner) {}

    /// Declares `method`, a public member function of the owner's class, with its marks. Shapes bound:
    /// no parameter, or one `engine::Animator&`; any other shape is recorded and ignored.
    template <class C, class R, class... Args, class... Marks>
    StateMethodTable& Add(R (C::*method)(Args...), Marks&&... marks) {
        MarkedStateMethod declared;
        (declared.Marks.push_back(StateMethodMark(std::forward<Marks>(marks))), ...);
        auto* self = dynamic_cast<C*>(&_owner);
        if (self != nullptr) {
            if constexpr (sizeof...(Args) == 0) {
                declared.PlainCall = [self, method] { (self->*method)(); };
            } else if constexpr (sizeof...(Args) == 1 && (std::is_same_v<Args, engine::Animator&> && ...)) {
                declared.AnimatorCall = [self, method](engine::Animator& animator) {
                    (self->*method)(animator);
                };
            }
        }
        _methods.push_back(std::move(declared));
        return *this;
    }

    [[nodiscard]] const std::vector<MarkedStateMethod>& Methods() const { return _methods; }

private:
    engine::Component& _owner;
    std::vector<MarkedStateMethod> _methods;
};

/// Implemented by components that mark methods for animator states.
class IStateMethodOwner {
public:
    virtual ~IStateMethodOwner() = default;
    /// Lists the methods declared by the component's own class, in declaration order.
    virtual void DeclareStateMethods(StateMethodTable& table) = 0;
};

}  // namespace AnimatorStateMachineUtil
