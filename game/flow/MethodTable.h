#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/flow/DeclaredMethod.h"
#include "game/flow/FSMAttribute.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace StateMachine {

namespace detail {
template <class M>
struct MemberOf;
template <class F, class C>
struct MemberOf<F C::*> {
    using Class = C;
};
/// The demangled C++ name of `type`.
[[nodiscard]] std::string TypeName(const std::type_info& type);
}  // namespace detail

/// The methods a component offers to the machines it owns, in declaration order. The machine binds a
/// method only when it carries exactly one mark naming one of its states; a method of a shape that does
/// not fit its action then fails the machine's construction.
class MethodTable {
public:
    /// `owner` is the component whose methods are declared; it must outlive the table.
    explicit MethodTable(engine::Component& owner) : _owner(owner) {}

    /// Declares `method`, a member function of any signature of the owner's class or one of its bases,
    /// with zero or more marks. Fitting shapes: no parameters, returning void (any action) or
    /// `engine::Routine` (Enter and Exit only).
    template <class M, class... Marks>
        requires std::is_member_function_pointer_v<M> &&
            (std::convertible_to<Marks, FSMAttribute>&&...)MethodTable& Add(M method, Marks&&... marks) {
            std::vector<FSMAttribute> list;
            (list.push_back(FSMAttribute(std::forward<Marks>(marks))), ...);
            return Declare(method, std::move(list));
        }
        /// The same with the marks as a list: `Add(&Door::OpenEnter, {FSMAttribute("Open", ...)})`.
        template <class M>
        requires std::is_member_function_pointer_v<M> MethodTable& Add(
            M method, std::initializer_list<FSMAttribute> marks) {
            return Declare(method, std::vector<FSMAttribute>(marks));
        }

        [[nodiscard]] const std::vector<DeclaredMethod>& Methods() const {
            return _methods;
        }

        /// The methods a machine binds, in binding order: those declared by the owner's own class, then
        /// those of its direct base (later ones replace earlier ones for the same state and action, so the
        /// base wins a clash), as reflection over the two classes would list them. Classes further up are
        /// left out. The direct base is the last class declared before the owner's own methods, since each
        /// class declares its direct base's methods first; an owner class that declares none of its own
        /// counts the last declaring class as its direct base.
        [[nodiscard]] std::vector<const DeclaredMethod*> BindingOrder() const;

    private:
        template <class M>
        MethodTable& Declare(M method, std::vector<FSMAttribute> marks) {
            using Class = typename detail::MemberOf<M>::Class;
            DeclaredMethod declared;
            declared.Marks = std::move(marks);
            declared.Signature = detail::TypeName(typeid(M));
            declared.DeclaringClass = typeid(Class);
            auto* self = dynamic_cast<Class*>(&_owner);
            if (self == nullptr) {
                declared.OwnerMismatch = "the owner component is not a " + detail::TypeName(typeid(Class));
            } else if constexpr (std::is_invocable_v<M, Class&>) {
                using Result = std::invoke_result_t<M, Class&>;
                if constexpr (std::is_void_v<Result>) {
                    declared.PlainCall = [self, method] { std::invoke(method, *self); };
                } else if constexpr (std::is_same_v<Result, engine::Routine>) {
                    declared.RoutineCall = [self, method] { return std::invoke(method, *self); };
                }
            }
            _methods.push_back(std::move(declared));
            return *this;
        }

        engine::Component& _owner;
        std::vector<DeclaredMethod> _methods;
};

}  // namespace StateMachine
