#include "engine/scene/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (_done) {
        return;
    }
    _done = true;
    // A callback may add another; being done, that one runs at once inside OnCompleted.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

void AsyncOperation::Fail(std::string error) {
    if (_done) {
        return;
    }
    _failed = true;
    _error = std::move(error);
    Complete();
}

}  // namespace engine
