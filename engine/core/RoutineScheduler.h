#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <vector>

namespace engine {

class Component;
class Time;

/// Runs the timed routines of all components. Each frame, `ResumeDue` resumes, in start order, every
/// routine whose wait is over. Stopped and finished routines are destroyed at the next sweep, never
/// while they run.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` at once up to its first wait. `owner` may be null for engine-owned routines.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    /// The frame's routine phase.
    void ResumeDue();
    /// Destroys stopped and finished routines; safe whenever no routine is running.
    void Sweep();
    /// Routines started and neither finished nor stopped.
    [[nodiscard]] std::size_t ActiveCount() const;

    [[nodiscard]] const Time& GetTime() const { return _time; }

private:
    struct Entry {
        Routine::Handle coroutine;
        Component* owner;
        std::shared_ptr<detail::RoutineState> state;
    };

    [[nodiscard]] bool IsDue(Routine::promise_type& promise) const;
    /// Resumes the coroutine of entry `index` and records its end.
    void ResumeAt(std::size_t index);

    const Time& _time;
    std::vector<Entry> _entries;
    int _running = 0;
};

}  // namespace engine
