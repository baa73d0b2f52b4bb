#include "engine/core/FrameLoop.h"

#include "engine/core/World.h"

namespace engine {

void FrameLoop::RunFrame(float unscaledSeconds) {
    Time& time = _world.GetTime();
    time.BeginFrame(unscaledSeconds);
    for (auto* system : _systems) {
        system->BeginFrame(_world);
    }
    _world.Completions().RunPending();
    _world.RunStarts();
    while (time.NextFixedStep()) {
        _world.RunFixedUpdate();
        for (auto* system : _systems) {
            system->FixedStep(_world);
        }
    }
    time.EndFixedSteps();
    _world.RunStarts();
    _world.RunUpdate();
    _world.RunRoutines();
    for (auto* system : _systems) {
        system->AfterUpdate(_world);
    }
    _world.RunLateUpdate();
    for (auto* system : _systems) {
        system->Render(_world);
    }
    _world.FlushDestroyed();
}

}  // namespace engine
