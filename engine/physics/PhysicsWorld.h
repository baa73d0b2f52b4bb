#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class TriggerSpheres;
class World;

namespace physics_detail {
class BulletScene;
class TriggerOverlaps;
}  // namespace physics_detail

/// Counters of the last physics step, for benchmarks and the debug overlay.
struct PhysicsStats {
    std::size_t colliders = 0;
    std::size_t triggerPairs = 0;   // pairs overlapping after the step
    std::size_t triggerEnters = 0;  // new pairs in the step
    std::size_t activeBodies = 0;   // simulated bodies awake
};

/// The physics of one `World`: Bullet for simulated and kinematic bodies, joints and ray casts, and
/// its own overlap pass (Bullet's dynamic AABB tree per layer plus exact shape tests over contiguous
/// arrays) for triggers, so that thousands of moving trigger balls cost little. Register it with the
/// frame loop; each `FixedStep`:
///  1. kinematic bodies and static colliders take their transforms' poses,
///  2. Bullet advances one step of `Time::FixedDeltaTime`,
///  3. simulated bodies that are awake write their poses to their transforms,
///  4. every collider takes its transform's pose, trigger pairs are found and new ones reported
///     through `OnTriggerEnter` on the components of both objects (and of their bodies' objects).
/// At most one physics world per `World`; colliders and bodies find it through `Of`.
class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics world of `world`, or null.
    [[nodiscard]] static PhysicsWorld* Of(const World& world);

    void FixedStep(World& world) override;
    /// One step of `seconds`; `FixedStep` calls it with the fixed step. For tests and tools.
    void Step(float seconds);

    /// Units per second squared. Default (0, -9.81, 0).
    void SetGravity(const glm::vec3& gravity);
    [[nodiscard]] glm::vec3 Gravity() const { return _gravity; }

    /// Stops (or restarts) contacts and trigger reports between two layers. All pairs collide by
    /// default; the crowd's balls ignore each other ("BodyPart" with itself).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Bit n set when `layer` collides with layer n.
    [[nodiscard]] std::uint32_t CollisionMask(int layer) const;

    /// The nearest solid collider hit by the ray within `maxDistance` whose object's layer is in
    /// `layerMask`. Triggers are not hit. `direction` need not be unit length (zero: no hit).
    [[nodiscard]] bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               std::uint32_t layerMask = LayerMask::kEverything) const;

    [[nodiscard]] const PhysicsStats& Stats() const { return _stats; }

    /// Poses the sphere `collider` in the trigger pass from slot `slot` of `source` (null: from its
    /// transform again), until the collider leaves the physics world or the source goes. Ignored for a
    /// collider not registered here (disabled, or of another world).
    void SetTriggerSpheres(Collider& collider, TriggerSpheres* source, std::uint32_t slot);

    // Engine-internal: colliders, bodies and joints register and report changes from their own
    // hooks (enable, disable, destroy, setters). Game code never calls these.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void DisableBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Removal without touching the object's tree, which may be half torn down.
    void DropBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void JointChanged(Joint& joint);
    void RemoveJoint(Joint& joint);

private:
    /// Static colliders enter Bullet at the next step or ray cast, so that a collider made solid and
    /// switched to a trigger at once (templates, pools) never touches the Bullet world.
    void QueueStatic(Collider& collider);
    void FlushStatics() const;
    /// The nearest enabled body on the collider's object or above it, other than `leaving`.
    static Rigidbody* FindBody(Collider& collider, const Rigidbody* leaving);
    /// Colliders under `body`'s object choose their body again (a body came or went).
    void ReattachColliders(Rigidbody& body, bool bodyLeaving);

    [[maybe_unused]] World& _world;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> _layerMasks{};
    std::unique_ptr<physics_detail::BulletScene> _bullet;
    std::unique_ptr<physics_detail::TriggerOverlaps> _overlaps;
    mutable std::vector<Ref<Collider>> _staticQueue;
    PhysicsStats _stats;
};

}  // namespace engine
