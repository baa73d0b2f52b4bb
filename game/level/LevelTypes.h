#pragma once

namespace game {

/// Registers the level elements and the camera components with the type registry.
void RegisterLevelTypes();

}  // namespace game
