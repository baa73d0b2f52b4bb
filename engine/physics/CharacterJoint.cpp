#include "engine/physics/CharacterJoint.h"

#include <algorithm>

namespace engine {

void CharacterJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    _swing1 = std::clamp(swing1Degrees, 0.0f, 180.0f);
    _swing2 = std::clamp(swing2Degrees, 0.0f, 180.0f);
    _twist = std::clamp(twistDegrees, 0.0f, 180.0f);
    Changed();
}

}  // namespace engine
