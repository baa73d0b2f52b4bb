#pragma once

namespace engine {

/// Registers the physics components with the type registry, so that scene files can name them.
void RegisterPhysicsTypes();

}  // namespace engine
