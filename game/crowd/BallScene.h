#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// Detaches `ball` from its parent (world pose kept) into the scene of the ball pool, so that a ball
/// that leaves its figure is not lost with the level scene before it goes back to the pool.
void DetachToPoolScene(engine::GameObject& ball);

}  // namespace game
