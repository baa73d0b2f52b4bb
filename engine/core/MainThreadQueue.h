#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

/// Completions of asynchronous work, delivered on the main thread in the order they were posted.
/// Single-threaded: Post and RunPending are called on the main thread only.
class MainThreadQueue {
public:
    /// Runs `task` during a later frame's completion phase, never inside Post itself.
    void Post(std::function<void()> task);
    /// Runs every task that was posted before this call; tasks posted meanwhile wait for the next call.
    void RunPending();
    [[nodiscard]] std::size_t PendingCount() const { return _pending.size(); }
    void Clear() { _pending.clear(); }

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace engine
