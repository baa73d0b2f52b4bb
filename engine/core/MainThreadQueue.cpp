/*
 * Takes the posted tasks out before running them, so a task may call Post mid-loop.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    _pending.push_back(std::move(task));
}

void MainThreadQueue::RunPending() {
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& task : batch) {
        task();
    }
}

}  // namespace engine
