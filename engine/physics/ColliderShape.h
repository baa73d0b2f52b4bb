#pragma once

#include <glm/vec3.hpp>

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule };

/// A collider's shape in its object's local space, before the object's scale is applied.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    /// Box: full edge lengths. Unused otherwise.
    glm::vec3 size{1.0f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: total length including both caps.
    float height = 2.0f;
    /// Capsule: the local axis it lies along, 0 = x, 1 = y, 2 = z.
    int direction = 1;
};

}  // namespace engine
