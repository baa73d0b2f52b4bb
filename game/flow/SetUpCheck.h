#pragma once

#include <source_location>
#include <string_view>

namespace game {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Compilers whose standard library leaves std::source_location out (clang 14 with libstdc++ 12,
// the fuzz build) get the calling function from the builtin that std::source_location is made of.
struct SourceLocation {
    static constexpr SourceLocation current(const char* function = __builtin_FUNCTION()) noexcept {
        SourceLocation where;
        where._function = function;
        return where;
    }
    [[nodiscard]] constexpr const char* function_name() const noexcept { return _function; }

private:
    const char* _function = "";
};
#endif

/// Checks a programmer's promise that a call's set-up has happened (progress loaded before use, the
/// state machine made before a change). When `ready` is false it logs an error line naming `what` and
/// the calling function; a debug build then aborts, so the missing set-up is found where it was
/// skipped; a release build returns false and the caller carries on safely.
bool CheckSetUp(bool ready, std::string_view what, SourceLocation where = SourceLocation::current());

}  // namespace game
