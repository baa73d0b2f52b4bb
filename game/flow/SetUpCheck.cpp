#include "game/flow/SetUpCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/flow/Logger.h"

namespace game {

bool CheckSetUp(bool ready, std::string_view what, SourceLocation where) {
    if (ready) {
        return true;
    }
    const std::string line = std::string(where.function_name()) + ": " + std::string(what);
    Logger::LogError(line);
#ifndef NDEBUG
    // The log may be captured or sent elsewhere; the reason for stopping goes to standard error too.
    std::fprintf(stderr, "missing set-up: %s\n", line.c_str());
    std::abort();
#else
    return false;
#endif
}

}  // namespace game
