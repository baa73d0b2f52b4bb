#pragma once

#include "engine/core/Random.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

/// A uniform random point inside the unit sphere.
[[nodiscard]] inline glm::vec3 InsideUnitSphereOf(engine::Random& random) {
    while (true) {
        const glm::vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

}  // namespace game
