#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// A ball joint with a cone limit (shoulders, hips, neck): `Axis` may swing away from its build-time
/// direction by up to the two swing limits and twist about itself by up to the twist limit.
class CharacterJoint final : public Joint {
public:
    /// Degrees, each from 0 to 180.
    void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);
    [[nodiscard]] float Swing1Degrees() const { return _swing1; }
    [[nodiscard]] float Swing2Degrees() const { return _swing2; }
    [[nodiscard]] float TwistDegrees() const { return _twist; }
    /// Fields: those of `Joint`, and "swing1", "swing2", "twist" in degrees.
    void ReadFields(FieldReader& reader) override;

private:
    float _swing1 = 45.0f;
    float _swing2 = 45.0f;
    float _twist = 30.0f;
};

}  // namespace engine
