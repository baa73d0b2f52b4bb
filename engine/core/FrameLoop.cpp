/*
 * Steps the world and its systems through one frame and times each phase. `mark` is carried from
 * phase to phase, so each lap call charges the time since the one before, and moving a call shifts
 * time between phases.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/World.h"

namespace engine {

void FrameLoop::RunFrame(float unscaledSeconds) {
    using Clock = std::chrono::steady_clock;
    auto mark = Clock::now();
    // The time since the previous mark goes to `phase`.
    const auto lap = [&mark](FramePhaseTimes::Duration& phase) {
        const auto now = Clock::now();
        phase = now - mark;
        mark = now;
    };
    Time& time = _world.GetTime();
    time.BeginFrame(unscaledSeconds);
    for (auto* system : _systems) {
        system->BeginFrame(_world);
    }
    lap(_phases.begin);
    _world.Completions().RunPending();
    lap(_phases.completions);
    _world.RunStarts();
    FramePhaseTimes::Duration firstStarts{};
    lap(firstStarts);
    while (time.NextFixedStep()) {
        _world.RunFixedUpdate();
        for (auto* system : _systems) {
            system->FixedStep(_world);
        }
    }
    time.EndFixedSteps();
    lap(_phases.fixedSteps);
    _world.RunStarts();
    _world.RunUpdate();
    _world.RunRoutines();
    lap(_phases.update);
    // lap overwrites its phase, so the first Start pass was timed apart and is added here: 1 ms
    // there plus 3 ms for the second pass, Update and routines gives 4 ms.
    _phases.update += firstStarts;
    for (auto* system : _systems) {
        system->AfterUpdate(_world);
    }
    lap(_phases.afterUpdate);
    _world.RunLateUpdate();
    lap(_phases.lateUpdate);
    for (auto* system : _systems) {
        system->Render(_world);
    }
    lap(_phases.render);
    _world.FlushDestroyed();
    lap(_phases.destroy);
}

}  // namespace engine
