#pragma once

namespace game::Tool {

/// Marker base of every bus listener: the element type of the bus's subscriber lists. Inherited
/// virtually, so that a class listening to several event types is one subscriber object.
class IEventListenerBase {
public:
    virtual ~IEventListenerBase() = default;

protected:
    IEventListenerBase() = default;
    IEventListenerBase(const IEventListenerBase&) = default;
    IEventListenerBase& operator=(const IEventListenerBase&) = default;
};

}  // namespace game::Tool
