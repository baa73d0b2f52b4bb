/*
 * Keeps a list of open controllers in step with SDL's added and removed events, holding one open
 * per controller.
 */
#include "engine/input/sdl/SdlControllers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SdlControllers::SdlControllers() {
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) {
        Log::Warning("Input: game controllers are unavailable: {}", SDL_GetError());
    }
    // Controllers present at start arrive as "added" events too, so nothing is opened here.
}

SdlControllers::~SdlControllers() {
    // Controllers are closed while the subsystem they belong to is still running.
    for (auto* controller : _open) {
        SDL_GameControllerClose(controller);
    }
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlControllers::HandleEvent(const SDL_Event& event) {
    if (!_started) {
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event `which` is a device index, but in a removed event it is an instance
        // id, hence the different lookups below.
        if (auto* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            if (std::find(_open.begin(), _open.end(), controller) == _open.end()) {
                _open.push_back(controller);
                Log::Info("Input: controller \"{}\" connected", SDL_GameControllerName(controller));
            } else {
                SDL_GameControllerClose(controller);  // SDL counts opens; keep one
            }
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto found = std::find(_open.begin(), _open.end(), controller);
        // An id without an open controller gives null, and then nothing is closed or erased.
        if (controller != nullptr && found != _open.end()) {
            SDL_GameControllerClose(controller);
            _open.erase(found);
            Log::Info("Input: a controller was disconnected");
        }
    }
}

}  // namespace engine
