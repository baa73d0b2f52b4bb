#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// An asynchronous engine operation (scene load or unload). Completes once, on the main thread.
class AsyncOperation {
public:
    [[nodiscard]] bool IsDone() const { return _done; }
    /// True when the operation could not be carried out (bad index, unreadable file).
    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] const std::string& Error() const { return _error; }
    /// Called once when the operation completes; at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    /// For the engine: marks it done and runs the callbacks in registration order.
    void Complete();
    void Fail(std::string error);

private:
    bool _done = false;
    bool _failed = false;
    std::string _error;
    std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

}  // namespace engine
