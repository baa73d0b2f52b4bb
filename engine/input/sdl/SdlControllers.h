#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <vector>

namespace engine {

/// Opens every game controller SDL reports, as they come and go, so that their buttons and sticks
/// arrive as events. Starts SDL's game-controller subsystem while alive. Main thread only.
class SdlControllers {
public:
    SdlControllers();
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    /// Opens an added controller, closes a removed one; other events are ignored.
    void HandleEvent(const SDL_Event& event);
    [[nodiscard]] int Count() const { return static_cast<int>(_open.size()); }

private:
    bool _started = false;
    std::vector<SDL_GameController*> _open;
};

}  // namespace engine
