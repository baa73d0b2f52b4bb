#pragma once

#include "game/flow/EnumTraits.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace StateMachine {

template <ListedEnum T>
class StateMachine;

/// The machine's `Changed` event: listeners of one argument, the state entered, called in the order
/// they were added. Adding and removing swap an immutable list atomically, so they are safe from any
/// thread and from inside a listener; a raise calls the list as it was when the raise began.
template <ListedEnum T>
class ChangedEvent {
public:
    using Listener = std::function<void(T)>;
    /// Names one added listener for its removal.
    enum class Token : std::uint64_t {};

    ChangedEvent() = default;
    ChangedEvent(const ChangedEvent&) = delete;
    ChangedEvent& operator=(const ChangedEvent&) = delete;

    /// An empty `listener` is not added; its token removes nothing.
    [[nodiscard]] Token Add(Listener listener) {
        if (!listener) {
            return Token{0};
        }
        const Token token{_nextToken.fetch_add(1)};
        auto current = _listeners.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back({token, listener});
            if (_listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) {
                return token;
            }
        }
    }

    /// False when `token` names no listener (never added, or already removed).
    bool Remove(Token token) {
        auto current = _listeners.load();
        for (;;) {
            if (!current) {
                return false;
            }
            auto found = std::find_if(current->begin(), current->end(),
                                      [token](const Entry& entry) { return entry.Id == token; });
            if (found == current->end()) {
                return false;
            }
            auto next = std::make_shared<List>();
            next->reserve(current->size() - 1);
            for (const Entry& entry : *current) {
                if (entry.Id != token) {
                    next->push_back(entry);
                }
            }
            if (_listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) {
                return true;
            }
        }
    }

private:
    friend class StateMachine<T>;

    struct Entry {
        Token Id;
        Listener Call;
    };
    using List = std::vector<Entry>;

    void Raise(T state) const {
        const auto snapshot = _listeners.load();
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.Call(state);
        }
    }

    std::atomic<std::shared_ptr<const List>> _listeners;
    std::atomic<std::uint64_t> _nextToken{1};
};

}  // namespace StateMachine
