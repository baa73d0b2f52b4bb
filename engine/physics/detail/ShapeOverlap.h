#pragma once

#include "engine/physics/ColliderShape.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

/// A collider's shape in world space, scale applied.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    /// Centre of the sphere or box; middle of the capsule's segment.
    glm::vec3 center{0.0f};
    /// Box: its unit axes (columns). Capsule: column 0 is the unit direction of its segment.
    glm::mat3 axes{1.0f};
    /// Box half extents; capsule: x is half the segment length.
    glm::vec3 half{0.0f};
    float radius = 0.0f;
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

/// The world shape of `local` under `localToWorld`, and its bounding box.
[[nodiscard]] WorldShape ToWorld(const ColliderShape& local, const glm::mat4& localToWorld, Aabb& bounds);

/// True when the shapes share interior points (touching surfaces do not count).
[[nodiscard]] bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace engine::physics_detail
