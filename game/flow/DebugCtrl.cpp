/*
 * Passes error text on to Logger only while a process-wide switch is on; the flag is atomic, so
 * threads may share it.
 */
#include "game/flow/DebugCtrl.h"
#include "game/flow/Logger.h"

#include <atomic>

namespace game {

namespace {
std::atomic<bool> g_enabled{false};
}  // namespace

void DebugCtrl::LogError(std::string_view content) {
    if (g_enabled) {
        Logger::LogError(content);
    }
}

void DebugCtrl::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool DebugCtrl::Enabled() {
    return g_enabled;
}

}  // namespace game
