/*
 * Forwards vibration requests to a platform service held in static state, once the player's switch
 * and the service itself have been checked.
 */
#include "game/tool/audio/VibrationManager.h"
#include "game/flow/Logger.h"

#include "engine/platform/Vibration.h"
#include "game/data/GameDataAdapter.h"

namespace game {

void VibrationManager::Vibrate(int num) {
    if (num == 0 || !GameDataAdapter::IsShock()) {
        return;
    }
    if (_service == nullptr) {
        // One warning is logged until ResetForTests clears the flag; SetService leaves it alone.
        if (!_toldNoService) {
            Logger::LogWarning("VibrationManager: no vibration service; vibrations are dropped");
            _toldNoService = true;
        }
        return;
    }
    _service->Vibrate(num);
}

void VibrationManager::SetService(engine::Vibration* service) {
    _service = service;
}

void VibrationManager::ResetForTests() {
    _service = nullptr;
    _toldNoService = false;
}

}  // namespace game
