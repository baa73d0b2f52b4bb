/*
 * Stores an optional angle range for a hinge and reports changes through Changed.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    // Equal angles are accepted; a reversed pair leaves the previous limits in force.
    if (minDegrees > maxDegrees) {
        Log::Error("Physics: hinge limits {} > {} on \"{}\"", minDegrees, maxDegrees, GetGameObject().Name());
        return;
    }
    _useLimits = true;
    _min = minDegrees;
    _max = maxDegrees;
    Changed();
}

void HingeJoint::ClearLimits() {
    // The stored angles stay readable; just the flag is dropped.
    _useLimits = false;
    Changed();
}

}  // namespace engine
