#pragma once

#include <chrono>
#include <vector>

namespace engine {

class World;

/// A piece of the engine that takes part in every frame (input, physics, animation, rendering).
/// Each hook is called once per frame (FixedStep once per physics step), in registration order.
class System {
public:
    virtual ~System() = default;
    /// Before anything else sees the frame: poll devices.
    virtual void BeginFrame(World& world) { (void)world; }
    /// After the components' FixedUpdate, once per physics step of `Time::FixedDeltaTime`.
    virtual void FixedStep(World& world) { (void)world; }
    /// After Update and the routines, before LateUpdate: animation and tweens.
    virtual void AfterUpdate(World& world) { (void)world; }
    /// After LateUpdate.
    virtual void Render(World& world) { (void)world; }
};

/// Where the last frame's wall-clock time went, phase by phase (for benchmarks and tools).
struct FramePhaseTimes {
    using Duration = std::chrono::steady_clock::duration;
    Duration begin{};        ///< systems' BeginFrame: the pointer takes its events
    Duration completions{};  ///< finished async work: scene loads and unloads, file requests
    Duration fixedSteps{};   ///< the physics steps: components' FixedUpdate and systems' FixedStep
    Duration update{};       ///< Start (both passes), Update and the timed routines
    Duration afterUpdate{};  ///< systems' AfterUpdate: animation, tweens
    Duration lateUpdate{};
    Duration render{};   ///< systems' Render: the interface's layout and painting, then the drawing
    Duration destroy{};  ///< deferred destruction
};

/// Runs one frame of the world in a fixed order of phases (docs/ARCHITECTURE.md, "The frame"):
///  1. clocks advance          5. physics steps: FixedUpdate, then systems' FixedStep (0..n times)
///  2. systems' BeginFrame     6. Start of newly enabled components, again; then Update
///  3. completions of async work (scene loads, file requests)
///  4. Start of newly enabled components
///  7. timed routines          8. systems' AfterUpdate     9. LateUpdate
/// 10. systems' Render        11. deferred destruction
class FrameLoop {
public:
    explicit FrameLoop(World& world) : _world(world) {}

    /// Not owned; must outlive the loop.
    void AddSystem(System& system) { _systems.push_back(&system); }
    /// Runs one frame that lasted `unscaledSeconds` of real time.
    void RunFrame(float unscaledSeconds);
    /// The phases of the last frame that ran.
    [[nodiscard]] const FramePhaseTimes& LastPhaseTimes() const { return _phases; }

private:
    World& _world;
    std::vector<System*> _systems;
    FramePhaseTimes _phases;
};

}  // namespace engine
