/*
 * Forwards a component's requests to the world that runs it. These methods reach that world
 * through `_object`, which stays null until GameObject::Attach sets it, so they must not be called
 * from a component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

World& Component::GetWorld() const {
    return _object->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The flag is already stored, so an inactive object keeps the new value; only the world's wake
    // or disable step is skipped.
    if (!_object->ActiveInHierarchy() || _destroyRequested) {
        return;
    }
    if (enabled) {
        GetWorld().Wake(*this);
    } else {
        GetWorld().Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->ActiveInHierarchy()) {
        // Matches the rule that routines end with their object's deactivation: none start while inactive.
        return {};
    }
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAll(this);
}

}  // namespace engine
