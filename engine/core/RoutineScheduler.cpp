/*
 * Drives coroutines frame by frame: a co_await stores a wait in the coroutine's promise, and
 * ResumeDue resumes those whose wait is over. Start takes ownership of the coroutine, appends an
 * entry and runs it through ResumeAt, which also records how it ended. Ending and stopping set
 * flags in the shared RoutineState, which handles and waiting routines read. Sweep destroys the
 * coroutines later, and holds back while _running shows that one is executing.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(WaitSeconds request) {
    const auto& time = scheduler->GetTime();
    // The frame bound makes even a zero wait last a frame: WaitSeconds{0} awaited in frame 7 is
    // not due before frame 8.
    return {this, WaitForTime{time.GameTime() + request.seconds, time.FrameCount() + 1, false}};
}

Awaiter Routine::promise_type::await_transform(WaitRealSeconds request) {
    const auto& time = scheduler->GetTime();
    return {this, WaitForTime{time.UnscaledTime() + request.seconds, time.FrameCount() + 1, true}};
}

Awaiter Routine::promise_type::await_transform(NextFrame) {
    return {this, WaitForFrame{scheduler->GetTime().FrameCount() + 1}};
}

Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    return {this, WaitForRoutine{other._state}};
}

Awaiter Routine::promise_type::await_transform(Routine child) {
    // The child runs to its first wait right here. Its entry comes after the parent's, so when it
    // ends during one ResumeDue, the parent continues in the next.
    auto handle = scheduler->Start(owner, std::move(child));
    return {this, WaitForRoutine{handle._state}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        entry.coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    // Both must be set before the first resume, because await_transform reads them.
    coroutine.promise().scheduler = this;
    coroutine.promise().owner = owner;
    _entries.push_back({coroutine, owner, state});
    ResumeAt(_entries.size() - 1);
    return RoutineHandle(state);
}

void RoutineScheduler::ResumeAt(std::size_t index) {
    auto coroutine = _entries[index].coroutine;
    auto state = _entries[index].state;  // the vector may grow while the routine runs
    coroutine.promise().wait = std::monostate{};
    ++_running;
    coroutine.resume();
    --_running;
    // The promise is still readable after the routine has ended: final_suspend keeps the coroutine
    // suspended until it is destroyed.
    if (auto error = std::exchange(coroutine.promise().error, nullptr)) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            Log::Exception("Routine ended by an exception: {}", exception.what());
        } catch (...) {
            Log::Exception("Routine ended by an unknown exception");
        }
        state->done = true;
    }
    if (coroutine.done()) {
        state->done = true;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    // A routine that stops itself runs on to its next co_await or its end and is not resumed
    // again. Routines waiting for it become due.
    if (handle._state) {
        handle._state->done = true;
        handle._state->stopped = true;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& entry : _entries) {
        if (entry.owner == owner) {
            entry.state->done = true;
            entry.state->stopped = true;
        }
    }
}

bool RoutineScheduler::IsDue(Routine::promise_type& promise) const {
    struct Check {
        const Time& time;
        bool operator()(const std::monostate&) const { return true; }
        bool operator()(const Routine::WaitForTime& wait) const {
            const double now = wait.realTime ? time.UnscaledTime() : time.GameTime();
            return time.FrameCount() >= wait.notBeforeFrame && now >= wait.until;
        }
        bool operator()(const Routine::WaitForFrame& wait) const { return time.FrameCount() >= wait.frame; }
        bool operator()(const Routine::WaitForRoutine& wait) const { return !wait.other || wait.other->done; }
    };
    return std::visit(Check{_time}, promise.wait);
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this phase wait at least until the next one, so only the first
    // `count` entries are looked at.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Also skips a routine that an earlier one stopped during this same pass.
        if (_entries[i].state->done) {
            continue;
        }
        if (IsDue(_entries[i].coroutine.promise())) {
            ResumeAt(i);
        }
    }
    // Removal waits until the loop is over, so index i stays valid; a Sweep called from inside a
    // routine returns early.
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (_running > 0) {
        return;
    }
    // Keeps the survivors in start order: with A done, A B C becomes B C A, and `finished` points
    // at A.
    auto finished = std::stable_partition(_entries.begin(), _entries.end(),
                                          [](const Entry& entry) { return !entry.state->done; });
    // Destroying a frame may run destructors that start or stop routines: detach the batch first.
    std::vector<Entry> dead(std::make_move_iterator(finished), std::make_move_iterator(_entries.end()));
    _entries.erase(finished, _entries.end());
    for (auto& entry : dead) {
        entry.coroutine.destroy();
    }
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const Entry& entry) { return !entry.state->done; }));
}

}  // namespace engine
