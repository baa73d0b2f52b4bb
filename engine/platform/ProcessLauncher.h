#pragma once

#include <span>
#include <string>

namespace engine {

/// Starts programs that outlive the call and are never waited for (a browser, a file manager).
class ProcessLauncher {
public:
    /// Starts `argv[0]` (looked up on PATH) with the arguments `argv` as given: no shell sees them.
    /// The program is detached from the game's terminal (setsid), reads /dev/null, and is adopted by
    /// the system so it leaves no zombie. Returns true once the program has started; false, with
    /// `error` set, when it could not be started (not found, not executable, no processes left).
    /// Blocks only until the program has been executed, not while it runs.
    [[nodiscard]] static bool StartDetached(std::span<const std::string> argv, std::string& error);
};

}  // namespace engine
