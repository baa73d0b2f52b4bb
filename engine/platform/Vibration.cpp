/*
 * Records an accepted request before trying to rumble, so the record does not depend on a
 * controller being there. Between calls only SDL's instance id is held; the two lookup helpers
 * turn it back into a controller and forget it once the device is gone, and FindController alone
 * opens a new one.
 */
#include "engine/platform/Vibration.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr Uint16 kStrength = 0xffff;

/// The controller this object opened, if SDL still has it open; looked up by id each time because
/// shutting SDL down frees controllers behind our back.
SDL_GameController* OpenedController(std::int32_t& controllerId) {
    if (controllerId < 0 || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return nullptr;
    }
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(controllerId);
    if (controller != nullptr && SDL_GameControllerGetAttached(controller) == SDL_TRUE) {
        return controller;
    }
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
    }
    // Forgetting the id lets the next FindController search for another controller.
    controllerId = -1;
    return nullptr;
}

SDL_GameController* FindController(std::int32_t& controllerId) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return nullptr;
    }
    // Reusing the open controller matters because every SDL open needs its own close, and the
    // destructor closes once.
    if (auto* controller = OpenedController(controllerId)) {
        return controller;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) {
            continue;
        }
        if (auto* controller = SDL_GameControllerOpen(index)) {
            // The device index can shift as controllers come and go; the instance id does not.
            controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            return controller;
        }
    }
    return nullptr;
}

}  // namespace

Vibration::~Vibration() {
    if (auto* controller = OpenedController(_controllerId)) {
        SDL_GameControllerClose(controller);
    }
}

void Vibration::Vibrate(int milliseconds) {
    if (!_enabled || milliseconds == 0) {
        return;
    }
    if (milliseconds < 0) {
        Log::Warning("Ignored a vibration request of {} ms", milliseconds);
        return;
    }
    _requests.push_back(milliseconds);
    // The 257th request drops the oldest duration, while the count still rises to 257.
    if (_requests.size() > kKeptRequests) {
        _requests.pop_front();
    }
    ++_requestCount;
    Rumble(milliseconds);
}

void Vibration::Rumble(int milliseconds) {
    SDL_GameController* controller = FindController(_controllerId);
    if (controller == nullptr) {
        return;
    }
    if (SDL_GameControllerRumble(controller, kStrength, kStrength, static_cast<Uint32>(milliseconds)) == 0) {
        ++_rumbleCount;
    }
}

void Vibration::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        // OpenedController is used here so that disabling never opens a controller just to silence
        // it.
        if (auto* controller = OpenedController(_controllerId)) {
            SDL_GameControllerRumble(controller, 0, 0, 0);
        }
    }
}

void Vibration::ClearRequests() {
    _requests.clear();
    _requestCount = 0;
    _rumbleCount = 0;
}

}  // namespace engine
