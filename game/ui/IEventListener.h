#pragma once

#include "game/ui/IEventListenerBase.h"

namespace game::Tool {

/// Receives events of type `T` from the bus. A class may implement it for several types.
template <class T>
class IEventListener : public virtual IEventListenerBase {
public:
    /// Called on the main thread with a copy of the raised record.
    virtual void OnEvent(T eventType) = 0;
};

}  // namespace game::Tool
