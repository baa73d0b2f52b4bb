#pragma once

#include "game/ui/EventManager.h"

namespace game::Tool {

/// Registration calls usable on any listener. A class that listens to several types names the type:
/// `EventRegister::EventStartListening<UISetEnergyState>(*this)`.
class EventRegister {
public:
    EventRegister() = delete;

    template <class T>
    static void EventStartListening(IEventListener<T>& caller) {
        EventManager::AddListener<T>(caller);
    }
    template <class T>
    static void EventStopListening(IEventListener<T>& caller) {
        EventManager::RemoveListener<T>(caller);
    }
};

}  // namespace game::Tool
