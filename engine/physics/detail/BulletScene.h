#pragma once

#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

class BulletScene;
struct JointRecord;

/// The Bullet side of one `Rigidbody`: always in the Bullet world once made, switched off (no
/// simulation, no contacts) while it has nothing to do, so that pooled objects never pay for removal.
struct BodyRecord {
    Rigidbody* owner = nullptr;
    BulletScene* scene = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> solids;   // compound child i is solids[i]
    std::vector<Collider*> members;  // every collider attached, solid or trigger
    std::vector<JointRecord*> joints;
    std::vector<std::unique_ptr<btCollisionShape>> spareShapes;  // earlier child shapes, kept for reuse
    glm::mat4 written{0.0f};  // the transform matrix after our last write-back
    // Force and Acceleration calls since the last step, applied at its start: recording them costs no
    // Bullet update, so a spawn that pushes its balls pays for the switch-on once, in the step.
    glm::vec3 pendingForce{0.0f};         // newtons
    glm::vec3 pendingAcceleration{0.0f};  // units per second squared, times the mass at the step
    bool forcePending = false;
    // A collider on the body's object was enabled without joining it (the body was off); its next
    // enable must look at the colliders again instead of taking the cheap path.
    bool colliderMissed = false;
    bool leftSinceFlush = false;  // disabled since the last flush (it may be enabled again by now)
    std::size_t index = 0;
    bool enabled = true;
    bool on = false;
    bool dirty = false;       // settings wait for the next flush
    bool shapeDirty = false;  // the compound too
};

/// A solid collider without a body.
struct StaticRecord {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    glm::mat4 seen{0.0f};
    std::size_t index = 0;
};

struct JointRecord {
    Joint* owner = nullptr;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;  // null: tied to the world
    std::unique_ptr<btTypedConstraint> constraint;
    std::size_t index = 0;
    bool dirty = true;
};

/// Owns the Bullet world and the records of bodies, static colliders and joints.
class BulletScene {
public:
    BulletScene(const glm::vec3& gravity, const std::array<std::uint32_t, 32>& layerMasks);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void SetGravity(const glm::vec3& gravity);
    /// Filters of every body and static collider follow the layer masks again.
    void RefreshFilters();

    BodyRecord& AddBody(Rigidbody& owner);
    void RemoveBody(BodyRecord& record);
    /// The owner's settings, its solid colliders and whether it is switched on reach Bullet at the
    /// next flush (a step, a ray cast, or a call that needs the body current), so that the several
    /// switches of a spawn or a give-back cost one update.
    void ApplyState(BodyRecord& record);
    void Attach(BodyRecord& record, Collider& collider);
    void Detach(BodyRecord& record, Collider& collider);
    /// Rebuilds the compound from the attached colliders at the next flush, then applies the state.
    void RebuildShape(BodyRecord& record);
    void Flush(BodyRecord& record);
    void FlushAll();
    /// Drops the Force and Acceleration calls not yet applied (the body left, slept or was disabled).
    static void ClearPendingForce(BodyRecord& record);

    StaticRecord& AddStatic(Collider& collider);
    void RemoveStatic(StaticRecord& record);
    void RebuildStatic(StaticRecord& record);

    JointRecord& AddJoint(Joint& owner);
    void RemoveJoint(JointRecord& record);

    /// Transforms in, one Bullet step, simulated poses out.
    void Step(float seconds);
    [[nodiscard]] bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               std::uint32_t layerMask, RaycastHit& hit) const;
    [[nodiscard]] std::size_t ActiveBodies() const;
    [[nodiscard]] const std::vector<std::unique_ptr<BodyRecord>>& Bodies() const { return _bodies; }
    [[nodiscard]] const std::vector<std::unique_ptr<JointRecord>>& Joints() const { return _joints; }

private:
    void ApplyStateNow(BodyRecord& record, bool shapeChanged);
    void RebuildShapeNow(BodyRecord& record);
    void ApplyPendingForce(BodyRecord& record);
    void SyncIn();
    void SyncOut();
    void UpdateJoints();
    void BuildJoint(JointRecord& record);
    void DropConstraint(JointRecord& record);
    void SetFilter(btCollisionObject& object, int group, int mask);
    void DropProxy(btCollisionObject& object);
    void MakeProxy(btCollisionObject& object, int group, int mask);
    void Repair(btCollisionObject& object);
    void TeleportFromTransform(BodyRecord& record);
    /// Removes every pair of the proxies in `_stalePairs`, in one pass over the pairs.
    void DropStalePairs();

    const std::array<std::uint32_t, 32>& _layerMasks;
    glm::vec3 _gravity;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<BodyRecord*> _dirty;
    std::vector<btBroadphaseProxy*> _stalePairs;  // proxies whose pairs must go before the next step
    std::vector<std::unique_ptr<StaticRecord>> _statics;
    std::vector<std::unique_ptr<JointRecord>> _joints;
};

}  // namespace engine::physics_detail
