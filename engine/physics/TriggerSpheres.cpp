/*
 * Ends a source's bindings through the overlap pass, at the latest on destruction; unbound sources
 * skip it.
 */
#include "engine/physics/TriggerSpheres.h"

#include "engine/physics/detail/TriggerOverlaps.h"

namespace engine {

TriggerSpheres::~TriggerSpheres() {
    UnbindTriggerSpheres();
}

void TriggerSpheres::UnbindTriggerSpheres() {
    if (_overlaps != nullptr) {
        _overlaps->DropSource(*this);
    }
}

}  // namespace engine
