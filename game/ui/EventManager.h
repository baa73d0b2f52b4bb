#pragma once

#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/ui/IEventListener.h"

namespace game::Tool {

/// The process-wide publish/subscribe bus, keyed by the type of the event record. Main thread only.
/// Listeners are not owned: each must unsubscribe before it dies (on close or disable), as the bus
/// cannot notice a destroyed listener.
class EventManager {
public:
    EventManager() = delete;

    /// Subscribes `listener` to `T`; a second subscription of the same pair changes nothing.
    template <class T>
    static void AddListener(IEventListener<T>& listener) {
        Add(std::type_index(typeid(T)), &static_cast<IEventListenerBase&>(listener));
    }
    /// Removes `listener` from `T`'s list; the type's entry goes when its list empties.
    template <class T>
    static void RemoveListener(IEventListener<T>& listener) {
        Remove(std::type_index(typeid(T)), &static_cast<IEventListenerBase&>(listener));
    }
    /// Calls every current subscriber of `T` in subscription order before returning. The walk is by
    /// position over the live list: a listener added during the walk is called in it, and removing an
    /// earlier one shifts the rest by one place. A listener that throws is logged and the walk goes on.
    template <class T>
    static void TriggerEvent(T newEvent) {
        const std::type_index type(typeid(T));
        for (std::size_t i = 0;; ++i) {
            IEventListenerBase* subscriber = At(type, i);
            if (subscriber == nullptr) {
                return;
            }
            if (auto* listener = dynamic_cast<IEventListener<T>*>(subscriber)) {
                Deliver(type, [listener, &newEvent] { listener->OnEvent(newEvent); });
            }
        }
    }

    /// Subscribers of `T` now; 0 when the type has no entry.
    template <class T>
    [[nodiscard]] static std::size_t SubscriberCount() {
        return Count(std::type_index(typeid(T)));
    }
    /// True while `T` has an entry (that is, at least one subscriber).
    template <class T>
    [[nodiscard]] static bool HasEntry() {
        return _subscribersList.contains(std::type_index(typeid(T)));
    }
    /// Number of event types with an entry.
    [[nodiscard]] static std::size_t EntryCount() { return _subscribersList.size(); }
    /// Forgets every subscription, as at process start; for tests.
    static void ResetForTests() { _subscribersList.clear(); }

private:
    template <class Call>
    static void Deliver(std::type_index type, const Call& call);
    static void Add(std::type_index type, IEventListenerBase* listener);
    static void Remove(std::type_index type, IEventListenerBase* listener);
    static IEventListenerBase* At(std::type_index type, std::size_t position);
    static std::size_t Count(std::type_index type);
    static bool SubscriptionExists(std::type_index type, const IEventListenerBase* receiver);
    static void ReportListenerFailure(std::type_index type, const char* what);

    static inline std::unordered_map<std::type_index, std::vector<IEventListenerBase*>> _subscribersList;
};

template <class Call>
void EventManager::Deliver(std::type_index type, const Call& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportListenerFailure(type, error.what());
    } catch (...) {
        ReportListenerFailure(type, "unknown exception");
    }
}

}  // namespace game::Tool
