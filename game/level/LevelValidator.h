#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneDocument;
}

namespace game {

/// Checks that a level scene can be played through: the crowd (tag "Player") with ordered borders,
/// the enemy (tag "Enemy") with a body tagged "Hip"; each door pair more than 2 units along the track
/// from the one before it; every gate reachable between the borders before the sprint line; and the
/// finish complete and in order (sprint line, end line, enemy, score boards). Works on the parsed
/// file alone: nothing is created. Objects are placed by their full parent chain.
class LevelValidator {
public:
    /// One line per problem, naming the object; empty when the level passes.
    [[nodiscard]] static std::vector<std::string> Validate(const engine::SceneDocument& document);
};

}  // namespace game
