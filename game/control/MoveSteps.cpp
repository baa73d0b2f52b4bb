/*
 * Computes where a point should be after one step towards a target, by linear or spherical
 * interpolation, a capped move or damped smoothing. Each function works from its arguments alone
 * and keeps nothing between calls, so the caller must feed the new position back in to continue a
 * motion. `Slerp` falls back on `Lerp` when either vector has almost no length.
 */
#include "game/control/MoveSteps.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <algorithm>
#include <cmath>

namespace MoveSteps {

glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    const float length = fromLength + (toLength - fromLength) * t;
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return Lerp(from, to, t);  // no direction to turn from or to
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product just past 1, where `acos` would give NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    if (angle < 1e-6f) {
        return a * length;
    }
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis at right angles to `a` turns one into the other.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * a) * length;
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    // Equal points return here too, before the division by the distance. With 10 units to go, a
    // maximum of 3 moves 3 and a maximum of 12 returns `to`.
    if (distance <= maxDistance || distance == 0.0f) {
        return to;
    }
    return from + delta / distance * maxDistance;
}

glm::vec3 SmoothDamp(const glm::vec3& from, const glm::vec3& to, float smoothTime, float maxSpeed,
                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x. With `smoothTime` equal to `deltaTime`, x is 2 and k is 1 / 6.8, about
    // 0.147; unless the speed cap applies, the step then covers 1 - 3 * 0.147, about 56% of the
    // distance.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = from - to;
    const float maxChange = maxSpeed * smoothTime;
    const float changeLength = glm::length(change);
    if (changeLength > maxChange && changeLength > 0.0f) {
        change = change / changeLength * maxChange;
    }
    const glm::vec3 goal = from - change;
    const glm::vec3 velocity(0.0f);
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    glm::vec3 result = goal + (change + temp) * k;
    // Passing beyond the original target lands on it exactly.
    if (glm::dot(to - from, result - to) > 0.0f) {
        result = to;
    }
    return result;
}

}  // namespace MoveSteps
