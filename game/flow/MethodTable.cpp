/*
 * Turns type information into readable names and selects, by declaring class, which declared
 * methods a machine binds and in what order.
 */
#include "game/flow/MethodTable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace StateMachine::detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free has to release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace StateMachine::detail

namespace StateMachine {

std::vector<const DeclaredMethod*> MethodTable::BindingOrder() const {
    const std::type_index own = typeid(_owner);
    std::optional<std::type_index> base;
    // Relies on base classes declaring first: for A, B, then own class C, `base` goes A, B and
    // stops, so A's methods are dropped.
    for (const DeclaredMethod& method : _methods) {
        if (method.DeclaringClass == own) {
            break;
        }
        base = method.DeclaringClass;
    }
    std::vector<const DeclaredMethod*> order;
    for (const DeclaredMethod& method : _methods) {
        if (method.DeclaringClass == own) {
            order.push_back(&method);
        }
    }
    for (const DeclaredMethod& method : _methods) {
        if (base && method.DeclaringClass == *base) {
            order.push_back(&method);
        }
    }
    return order;
}

}  // namespace StateMachine
