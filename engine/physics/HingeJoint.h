#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Turns about `Axis` only (knees, elbows), optionally between two angles.
class HingeJoint final : public Joint {
public:
    [[nodiscard]] bool UseLimits() const { return _useLimits; }
    /// Degrees about `Axis` from the pose at build time; `min` ≤ `max`.
    void SetLimits(float minDegrees, float maxDegrees);
    void ClearLimits();
    [[nodiscard]] float MinDegrees() const { return _min; }
    [[nodiscard]] float MaxDegrees() const { return _max; }

private:
    bool _useLimits = false;
    float _min = 0.0f;
    float _max = 0.0f;
};

}  // namespace engine
