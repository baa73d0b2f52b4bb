/*
 * Holds the untyped half of the bus: the header's templates reduce an event type to its
 * type_index, and these functions work on the shared map of listener lists. An entry exists
 * exactly while its list has a listener, which HasEntry and EntryCount rely on. Dispatch asks At
 * for one position after another, and failures that Deliver catches end in the log here.
 */
#include "game/ui/EventManager.h"
#include "game/flow/Logger.h"

#include <algorithm>

namespace game::Tool {

void EventManager::Add(std::type_index type, IEventListenerBase* listener) {
    // Creates the entry when it is missing; the push below then always follows, because a new list
    // cannot contain the listener, so no empty entry remains.
    auto& list = _subscribersList[type];
    if (!SubscriptionExists(type, listener)) {
        list.push_back(listener);
    }
}

void EventManager::Remove(std::type_index type, IEventListenerBase* listener) {
    auto entry = _subscribersList.find(type);
    if (entry == _subscribersList.end()) {
        return;
    }
    auto& list = entry->second;
    if (auto found = std::find(list.begin(), list.end(), listener); found != list.end()) {
        list.erase(found);
        if (list.empty()) {
            _subscribersList.erase(entry);
        }
    }
}

IEventListenerBase* EventManager::At(std::type_index type, std::size_t position) {
    // Looked up afresh at every step: a listener may have emptied (and so removed) the entry.
    auto entry = _subscribersList.find(type);
    if (entry == _subscribersList.end() || position >= entry->second.size()) {
        // Null is what ends the loop in TriggerEvent.
        return nullptr;
    }
    return entry->second[position];
}

std::size_t EventManager::Count(std::type_index type) {
    auto entry = _subscribersList.find(type);
    return entry == _subscribersList.end() ? 0 : entry->second.size();
}

bool EventManager::SubscriptionExists(std::type_index type, const IEventListenerBase* receiver) {
    auto entry = _subscribersList.find(type);
    if (entry == _subscribersList.end()) {
        return false;
    }
    return std::find(entry->second.begin(), entry->second.end(), receiver) != entry->second.end();
}

void EventManager::ReportListenerFailure(std::type_index type, const char* what) {
    Logger::LogError("EventManager: a listener of {} failed: {}", type.name(), what);
}

}  // namespace game::Tool
