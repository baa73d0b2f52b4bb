#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

/// An observable value: setting `Value` stores it and then calls every observer with it, in the order
/// they subscribed, even when the value did not change. An observer is named by the shared pointer it
/// was subscribed with, which is what `Unsubscribe` and the no-duplicates rule compare. Observers
/// may subscribe, unsubscribe or set the value from inside a call: a notification goes to the
/// observers listed when it began that are still listed when their turn comes. Main thread only.
template <class T>
class RectiveProperty {
public:
    using ValueChangeAction = std::function<void(const T&)>;
    using Observer = std::shared_ptr<const ValueChangeAction>;

    /// The type's empty value, no observers.
    RectiveProperty() = default;
    explicit RectiveProperty(T value) : _value(std::move(value)) {}

    [[nodiscard]] const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        Notify();
    }

    /// Adds `obsever` unless it is listed already, then calls it once with the current value (also when
    /// it was listed). A null observer is ignored.
    void Subscibe(const Observer& obsever) {
        if (!obsever || !*obsever) {
            return;
        }
        if (!IsListed(obsever)) {
            _valueChangeAction.push_back(obsever);
        }
        (*obsever)(_value);
    }
    /// Removes `obsever` if it is listed.
    void Unsubscribe(const Observer& obsever) { std::erase(_valueChangeAction, obsever); }

    [[nodiscard]] std::size_t ObserverCount() const { return _valueChangeAction.size(); }

private:
    [[nodiscard]] bool IsListed(const Observer& obsever) const {
        return std::find(_valueChangeAction.begin(), _valueChangeAction.end(), obsever) !=
               _valueChangeAction.end();
    }
    void Notify() {
        const auto listed = _valueChangeAction;  // observers may change the list while being called
        for (const Observer& observer : listed) {
            if (IsListed(observer)) {
                (*observer)(_value);
            }
        }
    }

    T _value{};
    std::vector<Observer> _valueChangeAction;
};

}  // namespace game
