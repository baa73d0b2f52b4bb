#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Random;
}

namespace game {

/// The direction a hazard knocks a ball off in: the world's backward axis turned by an angle drawn
/// uniformly from 0 to 180 degrees about the vertical, (-sin θ, 0, -cos θ).
[[nodiscard]] glm::vec3 KnockOffDirection(engine::Random& random);

}  // namespace game
