#pragma once

#include <glm/vec3.hpp>

/// The vector maths of the movement methods, free of any object so each step can be checked alone.
namespace MoveSteps {

/// Linear interpolation from `from` to `to`; `t` is clamped to [0, 1].
[[nodiscard]] glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);
/// Interpolates direction (by angle) and length separately; `t` is clamped to [0, 1].
[[nodiscard]] glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t);
/// From `from` towards `to` by at most `maxDistance`, never past `to`.
[[nodiscard]] glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance);
/// One critically damped smoothing step with smoothing time `smoothTime`, maximum speed `maxSpeed`
/// and a velocity of zero on entry, over `deltaTime`; lands exactly on `to` where it would overshoot.
[[nodiscard]] glm::vec3 SmoothDamp(const glm::vec3& from, const glm::vec3& to, float smoothTime,
                                   float maxSpeed, float deltaTime);

}  // namespace MoveSteps
