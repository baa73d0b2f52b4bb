#pragma once

#include <string_view>

namespace engine {

/// Lets a component receive the events of the clips its object's animator plays. Components have no
/// methods callable by name, so a component that has methods for clip events inherits this as well
/// and maps the event's function name onto them:
///
///   bool OnAnimationEvent(std::string_view name) override {
///       if (name == "Attack") { Attack(); return true; }
///       return false;
///   }
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    /// Called on the main thread while the animator updates. True when this component has a method
    /// of that name and called it.
    virtual bool OnAnimationEvent(std::string_view name) = 0;
    /// The same with the event's text argument (events added by code may carry one); by default the
    /// argument is dropped and the name alone is passed on.
    virtual bool OnAnimationEventWithData(std::string_view name, std::string_view data) {
        (void)data;
        return OnAnimationEvent(name);
    }
};

}  // namespace engine
