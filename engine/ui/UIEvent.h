#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// A list of callbacks called in the order they were added. A callback may add or remove listeners
/// while it runs: the walk goes by position over the live list, so one added is called in the same
/// round and the rest shift after a removal.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for `RemoveListener`.
    int AddListener(Listener listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < _listeners.size(); ++i) {
            // A copy: the callback may remove itself.
            const Listener listener = _listeners[i].listener;
            listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _lastId = 0;
};

}  // namespace engine::ui
