#pragma once

#include <source_location>
#include <string_view>

namespace game {

/// Checks a programmer's promise that a call's set-up has happened (progress loaded before use, the
/// state machine made before a change). When `ready` is false it logs an error line naming `what` and
/// the calling function; a debug build then aborts, so the missing set-up is found where it was
/// skipped; a release build returns false and the caller carries on safely.
bool CheckSetUp(bool ready, std::string_view what,
                std::source_location where = std::source_location::current());

}  // namespace game
