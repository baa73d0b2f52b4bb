/*
 * Keeps the swing and twist limits of a joint within range and reports changes through Changed,
 * which marks an existing joint record for rebuilding.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/FieldReader.h"

#include <algorithm>

namespace engine {

void CharacterJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    _swing1 = std::clamp(swing1Degrees, 0.0f, 180.0f);
    _swing2 = std::clamp(swing2Degrees, 0.0f, 180.0f);
    _twist = std::clamp(twistDegrees, 0.0f, 180.0f);
    Changed();
}

}  // namespace engine

namespace engine {

void CharacterJoint::ReadFields(FieldReader& reader) {
    Joint::ReadFields(reader);
    float swing1 = _swing1;
    float swing2 = _swing2;
    float twist = _twist;
    reader.Read("swing1", swing1);
    reader.Read("swing2", swing2);
    reader.Read("twist", twist);
    // Values from a scene are clamped like those set in code: a swing of 200 becomes 180.
    SetLimits(swing1, swing2, twist);
}

}  // namespace engine
