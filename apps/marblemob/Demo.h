#pragma once

namespace engine {
class Engine;
}

namespace marblemob {

/// Builds the engine demo in a scene of its own: 2,000 balls gliding onto an animated rig that runs
/// through a trigger wall, which knocks balls off into simulated bodies; a ragdoll launched down the
/// track with the camera following it; a tweened marker; world-space labels. False (with an error
/// line) when a resource it needs is missing.
bool BuildDemoScene(engine::Engine& engine);

}  // namespace marblemob
