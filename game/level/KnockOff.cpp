/*
 * Turns one random draw into a horizontal unit vector; a draw of 0.5 gives about (-1, 0, 0).
 */
#include "game/level/KnockOff.h"

#include "engine/core/Random.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

glm::vec3 KnockOffDirection(engine::Random& random) {
    const float theta = glm::radians(random.Value() * 180.0f);
    return glm::normalize(glm::vec3(-std::sin(theta), 0.0f, -std::cos(theta)));
}

}  // namespace game
