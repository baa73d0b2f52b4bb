#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class Component;
class RoutineScheduler;

/// Waits this many seconds of game time: it pauses while the time scale is 0. Always at least one frame.
struct WaitSeconds {
    float seconds;
};
/// Waits this many seconds of unscaled time, whatever the time scale. Always at least one frame.
struct WaitRealSeconds {
    float seconds;
};
/// Resumes in the next frame's routine phase.
struct NextFrame {};

namespace detail {
struct RoutineState {
    bool done = false;
    bool stopped = false;
};
}  // namespace detail

/// Names a started routine. It stays valid after the routine ends; `IsDone` then reads true.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    [[nodiscard]] bool IsValid() const { return _state != nullptr; }
    /// Finished or stopped (an empty handle counts as done).
    [[nodiscard]] bool IsDone() const { return !_state || _state->done; }
    [[nodiscard]] bool IsRunning() const { return !IsDone(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._state == b._state; }

private:
    friend class RoutineScheduler;
    friend class Routine;
    std::shared_ptr<detail::RoutineState> _state;
};

/// A timed routine: a coroutine returning `Routine`, started with `Component::StartRoutine`.
/// Inside it, `co_await WaitSeconds{1}`, `co_await WaitRealSeconds{1}`, `co_await NextFrame{}`,
/// `co_await handle` (another started routine ends), or `co_await
/// SomeRoutine()` (starts it on the same component and waits for it). Move-only; a routine that is
/// never started is destroyed unrun.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitForTime {
        double until;
        std::int64_t notBeforeFrame;
        bool realTime;
    };
    struct WaitForFrame {
        std::int64_t frame;
    };
    struct WaitForRoutine {
        std::shared_ptr<detail::RoutineState> other;
    };
    using Wait = std::variant<std::monostate, WaitForTime, WaitForFrame, WaitForRoutine>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type* promise;
            Wait wait;
            [[nodiscard]] bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { promise->wait = std::move(wait); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds request);
        Awaiter await_transform(WaitRealSeconds request);
        Awaiter await_transform(NextFrame request);
        Awaiter await_transform(const RoutineHandle& other);
        Awaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_handle); }
    /// Hands the coroutine over to the scheduler, which destroys it when it ends.
    [[nodiscard]] Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

}  // namespace engine
