#include "engine/physics/detail/BulletScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyAccess.h"
#include "engine/physics/detail/ShapeOverlap.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_detail {
namespace {

constexpr int kBodyOwner = 1;
// Bodies changed since the last step from which their pairs are found in one pass (see Step).
constexpr std::size_t kBurstBodies = 32;
constexpr int kStaticOwner = 2;

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

btMatrix3x3 ToBt(const glm::mat3& m) {
    return {m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z};
}

btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

/// An orthonormal basis whose column `column` is `axis`.
glm::mat3 BasisWithAxis(const glm::vec3& axis, int column) {
    const glm::vec3 reference = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(reference, axis));
    const glm::vec3 w = glm::cross(axis, u);
    glm::mat3 basis;
    basis[column] = axis;
    basis[(column + 1) % 3] = u;
    basis[(column + 2) % 3] = w;
    return basis;
}

/// The pose in the world of the Bullet shape for `shape`.
void MakePose(const WorldShape& shape, btTransform& pose) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            pose = btTransform(btQuaternion::getIdentity(), ToBt(shape.center));
            return;
        case ShapeKind::Box:
            pose = btTransform(ToBt(shape.axes), ToBt(shape.center));
            return;
        case ShapeKind::Capsule:
            pose = btTransform(ToBt(BasisWithAxis(shape.axes[0], 1)), ToBt(shape.center));
            return;
    }
}

/// A Bullet shape for `shape` and its pose in the world.
std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& shape, btTransform& pose) {
    MakePose(shape, pose);
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(shape.half, glm::vec3(1e-4f))));
        case ShapeKind::Capsule:
            return std::make_unique<btCapsuleShape>(std::max(shape.radius, 1e-4f), 2.0f * shape.half.x);
    }
    return nullptr;
}

/// `MakeShape`, reusing a spare shape of the same kind and size when there is one.
std::unique_ptr<btCollisionShape> TakeShape(std::vector<std::unique_ptr<btCollisionShape>>& spares,
                                            const WorldShape& shape, btTransform& pose) {
    // Sizes come from the world matrix, whose scale a turned object reproduces only to the last bits:
    // a ball that tumbled before it went back to the pool must still find its own shape.
    const auto same = [](float a, float b) {
        return std::abs(a - b) <= 1e-5f * std::max(std::abs(a), std::abs(b));
    };
    const auto matches = [&](const btCollisionShape& spare) {
        switch (shape.kind) {
            case ShapeKind::Sphere:
                return spare.getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                       same(static_cast<const btSphereShape&>(spare).getRadius(),
                            std::max(shape.radius, 1e-4f));
            case ShapeKind::Box: {
                if (spare.getShapeType() != BOX_SHAPE_PROXYTYPE) {
                    return false;
                }
                const btVector3 half = static_cast<const btBoxShape&>(spare).getHalfExtentsWithMargin();
                const glm::vec3 wanted = glm::max(shape.half, glm::vec3(1e-4f));
                return same(half.x(), wanted.x) && same(half.y(), wanted.y) && same(half.z(), wanted.z);
            }
            case ShapeKind::Capsule:
                return spare.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
                       same(static_cast<const btCapsuleShape&>(spare).getRadius(),
                            std::max(shape.radius, 1e-4f)) &&
                       same(static_cast<const btCapsuleShape&>(spare).getHalfHeight(), shape.half.x);
        }
        return false;
    };
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (matches(**it)) {
            auto reused = std::move(*it);
            spares.erase(it);
            MakePose(shape, pose);
            return reused;
        }
    }
    return MakeShape(shape, pose);
}

WorldShape WorldShapeOf(const Collider& collider) {
    Aabb bounds;
    return ToWorld(collider.LocalShape(), collider.GetTransform().LocalToWorldMatrix(), bounds);
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.Parent(); node != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}

/// Layer masks as Bullet's group and mask, and no pairs between two objects that never move by
/// contact (static colliders, kinematic and switched-off bodies): nothing could come of them.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
    }
};

/// The nearest hit whose collider's layer is in the mask; triggers are never in Bullet.
class LayerRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : _from(from), _to(to), _mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_collisionFilterGroup != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        if (object->getUserIndex() == kStaticOwner) {
            collider = static_cast<StaticRecord*>(object->getUserPointer())->collider;
        } else if (object->getUserIndex() == kBodyOwner) {
            auto* record = static_cast<BodyRecord*>(object->getUserPointer());
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
            if (child < 0 || static_cast<std::size_t>(child) >= record->solids.size()) {
                return m_closestHitFraction;
            }
            collider = record->solids[static_cast<std::size_t>(child)];
            body = record->owner;
        }
        if (collider == nullptr || (LayerMask::Bit(collider->GetGameObject().Layer()) & _mask) == 0) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = object;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        point.setInterpolate3(_from, _to, result.m_hitFraction);
        hitCollider = collider;
        hitBody = body;
        return result.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    Collider* hitCollider = nullptr;
    Rigidbody* hitBody = nullptr;

private:
    btVector3 _from;
    btVector3 _to;
    std::uint32_t _mask;
};

}  // namespace

BulletScene::BulletScene(const glm::vec3& gravity, const std::array<std::uint32_t, 32>& layerMasks)
    : _layerMasks(layerMasks), _gravity(gravity) {
    _world.setGravity(ToBt(gravity));
    _pairFilter = std::make_unique<PairFilter>();
    _world.getPairCache()->setOverlapFilterCallback(_pairFilter.get());
    // Only awake objects need new bounds each step; switched-off pooled bodies must cost nothing.
    _world.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    for (auto& joint : _joints) {
        DropConstraint(*joint);
    }
    for (auto& record : _bodies) {
        _world.removeRigidBody(record->body.get());
    }
    for (auto& record : _statics) {
        _world.removeCollisionObject(record->object.get());
    }
}

void BulletScene::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world.setGravity(ToBt(gravity));
    for (auto& record : _bodies) {
        ApplyState(*record);
    }
}

void BulletScene::RefreshFilters() {
    for (auto& record : _bodies) {
        ApplyState(*record);
    }
    for (auto& record : _statics) {
        const int layer = record->collider->GetGameObject().Layer();
        SetFilter(*record->object, static_cast<int>(LayerMask::Bit(layer)),
                  static_cast<int>(_layerMasks[static_cast<std::size_t>(layer)]));
        Repair(*record->object);
    }
}

void BulletScene::SetFilter(btCollisionObject& object, int group, int mask) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr ||
        (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask)) {
        return;
    }
    // Cleaning walks every pair in the world; a proxy that collided with nothing has none to drop.
    const bool mayHavePairs = proxy->m_collisionFilterGroup != 0;
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    if (mayHavePairs) {
        _world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_dispatcher);
    }
}

void BulletScene::DropProxy(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        std::erase(_stalePairs, proxy);  // its pairs go with it, and its address may be reused
        _broadphase.destroyProxy(proxy, &_dispatcher);
        object.setBroadphaseHandle(nullptr);
    }
}

void BulletScene::MakeProxy(btCollisionObject& object, int group, int mask) {
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    object.setBroadphaseHandle(_broadphase.createProxy(min - threshold, max + threshold,
                                                       object.getCollisionShape()->getShapeType(), &object,
                                                       group, mask, &_dispatcher));
}

void BulletScene::Repair(btCollisionObject& object) {
    // The broadphase pairs a proxy only when it leaves its padded box; a new proxy looks for
    // partners at once, now that the filter lets them through.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    DropProxy(object);
    MakeProxy(object, group, mask);
}

BodyRecord& BulletScene::AddBody(Rigidbody& owner) {
    auto record = std::make_unique<BodyRecord>();
    record->owner = &owner;
    record->scene = this;
    record->index = _bodies.size();
    record->compound = std::make_unique<btCompoundShape>(false, 0);
    record->placeholder = std::make_unique<btSphereShape>(0.01f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record->placeholder.get(),
                                                  btVector3(1, 1, 1));
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setUserIndex(kBodyOwner);
    record->body->setUserPointer(record.get());
    record->body->setFlags(record->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->body->setWorldTransform(PoseOf(owner.GetTransform()));
    // Added once, as a dynamic body, so that Bullet lists it among the bodies it integrates; from
    // then on only its flags change.
    _world.addRigidBody(record->body.get(), 0, 0);
    record->body->forceActivationState(DISABLE_SIMULATION);
    // A switched-off body keeps its place in the world's lists but has no broadphase proxy: the
    // dynamic AABB tree holds only what can touch something, however many bodies the pools keep.
    DropProxy(*record->body);
    _bodies.push_back(std::move(record));
    return *_bodies.back();
}

void BulletScene::RemoveBody(BodyRecord& record) {
    for (auto& joint : _joints) {
        if (joint->a == &record || joint->b == &record) {
            DropConstraint(*joint);
            joint->a = joint->a == &record ? nullptr : joint->a;
            joint->b = joint->b == &record ? nullptr : joint->b;
            joint->dirty = true;
        }
    }
    std::erase(_dirty, &record);
    _world.removeRigidBody(record.body.get());
    const std::size_t index = record.index;
    if (index != _bodies.size() - 1) {
        std::swap(_bodies[index], _bodies.back());
        _bodies[index]->index = index;
    }
    _bodies.pop_back();
}

void BulletScene::Attach(BodyRecord& record, Collider& collider) {
    if (std::find(record.members.begin(), record.members.end(), &collider) == record.members.end()) {
        record.members.push_back(&collider);
    }
    RebuildShape(record);
}

void BulletScene::Detach(BodyRecord& record, Collider& collider) {
    std::erase(record.members, &collider);
    RebuildShape(record);
}

void BulletScene::ApplyState(BodyRecord& record) {
    if (!record.dirty) {
        record.dirty = true;
        _dirty.push_back(&record);
    }
}

void BulletScene::RebuildShape(BodyRecord& record) {
    record.shapeDirty = true;
    ApplyState(record);
}

void BulletScene::Flush(BodyRecord& record) {
    if (!record.dirty) {
        return;
    }
    record.dirty = false;
    if (record.shapeDirty) {
        record.shapeDirty = false;
        RebuildShapeNow(record);
    } else {
        ApplyStateNow(record, false);
    }
}

void BulletScene::FlushAll() {
    for (std::size_t i = 0; i < _dirty.size(); ++i) {
        Flush(*_dirty[i]);
    }
    _dirty.clear();
    DropStalePairs();
}

void BulletScene::DropStalePairs() {
    if (_stalePairs.empty()) {
        return;
    }
    std::sort(_stalePairs.begin(), _stalePairs.end());
    struct Stale final : btOverlapCallback {
        explicit Stale(const std::vector<btBroadphaseProxy*>& proxies) : stale(proxies) {}
        bool processOverlap(btBroadphasePair& pair) override {
            return std::binary_search(stale.begin(), stale.end(), pair.m_pProxy0) ||
                   std::binary_search(stale.begin(), stale.end(), pair.m_pProxy1);
        }
        const std::vector<btBroadphaseProxy*>& stale;
    } callback(_stalePairs);
    _world.getPairCache()->processAllOverlappingPairs(&callback, &_dispatcher);
    _stalePairs.clear();
}

void BulletScene::RebuildShapeNow(BodyRecord& record) {
    btCompoundShape& compound = *record.compound;
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    // Pooled objects switch their collider between trigger and solid on every spawn; the same shape
    // comes back, and keeping it also keeps the pairs that Bullet built for it.
    for (auto& shape : record.childShapes) {
        record.spareShapes.push_back(std::move(shape));
    }
    record.childShapes.clear();
    record.solids.clear();
    thread_local std::vector<btTransform> inBody;
    inBody.clear();
    const btTransform bodyPose = PoseOf(record.owner->GetTransform());
    const btTransform toBody = bodyPose.inverse();
    for (Collider* collider : record.members) {
        if (collider->IsTrigger()) {
            continue;
        }
        btTransform pose;
        const WorldShape worldShape = WorldShapeOf(*collider);
        record.childShapes.push_back(TakeShape(record.spareShapes, worldShape, pose));
        record.solids.push_back(collider);
        inBody.push_back(toBody * pose);
        if (worldShape.kind == ShapeKind::Sphere) {
            // A sphere looks the same whichever way it turns: unturned in the body, a ball that
            // tumbled before it went back to the pool still goes in bare.
            inBody.back().setBasis(btMatrix3x3::getIdentity());
        }
    }
    btCollisionShape* wanted = record.placeholder.get();
    // A lone shape at the body's origin (a ball) goes in bare: Bullet's sphere and box tests are far
    // cheaper than the compound's general path.
    if (record.solids.size() == 1 && inBody[0].getOrigin().length2() < 1e-12f &&
        inBody[0].getBasis() == btMatrix3x3::getIdentity()) {
        wanted = record.childShapes.front().get();
    } else if (!record.solids.empty()) {
        for (std::size_t i = 0; i < inBody.size(); ++i) {
            compound.addChildShape(inBody[i], record.childShapes[i].get());
        }
        wanted = record.compound.get();
    }
    // A handful covers the few colliders a body has; more would only be shapes that were resized.
    constexpr std::size_t kMaxSpare = 4;
    if (record.spareShapes.size() > kMaxSpare) {
        record.spareShapes.erase(record.spareShapes.begin(),
                                 record.spareShapes.end() - static_cast<std::ptrdiff_t>(kMaxSpare));
    }
    // The same bare shape as before needs no new pairs; a compound's children may have moved.
    const bool shapeChanged = wanted != record.body->getCollisionShape() || wanted == record.compound.get();
    record.body->setCollisionShape(wanted);
    ApplyStateNow(record, shapeChanged);
}

void BulletScene::TeleportFromTransform(BodyRecord& record) {
    const btTransform pose = PoseOf(record.owner->GetTransform());
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    record.written = record.owner->GetTransform().LocalToWorldMatrix();
}

void BulletScene::ApplyStateNow(BodyRecord& record, bool shapeChanged) {
    const bool left = std::exchange(record.leftSinceFlush, false);
    const Rigidbody& owner = *record.owner;
    btRigidBody& body = *record.body;
    const bool solid = !record.solids.empty();
    const bool wantOn = record.enabled && (solid || !owner.IsKinematic());
    const bool simulated = wantOn && !owner.IsKinematic();
    const bool wasStill = body.isStaticOrKinematicObject();
    const btBroadphaseProxy* oldProxy = body.getBroadphaseHandle();
    const int oldGroup = oldProxy != nullptr ? oldProxy->m_collisionFilterGroup : 0;
    const int oldMask = oldProxy != nullptr ? oldProxy->m_collisionFilterMask : 0;

    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (owner.IsKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    if (simulated) {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(owner.Mass(), inertia);
        body.setMassProps(owner.Mass(), inertia);
    } else {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    }
    const auto factor = [&](RigidbodyConstraints flag) {
        return HasFlag(owner.Constraints(), flag) ? 0.0f : 1.0f;
    };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
    body.updateInertiaTensor();
    body.setDamping(owner.LinearDamping(), owner.AngularDamping());
    body.setGravity(simulated && owner.UseGravity() ? ToBt(_gravity) : btVector3(0, 0, 0));
    if (solid) {
        body.setFriction(record.solids.front()->Material().friction);
        body.setRestitution(record.solids.front()->Material().bounciness);
    }
    const int layer = owner.GetGameObject().Layer();
    const bool collides = wantOn && solid;
    const int group = collides ? static_cast<int>(LayerMask::Bit(layer)) : 0;
    const int mask = collides ? static_cast<int>(_layerMasks[static_cast<std::size_t>(layer)]) : 0;
    if (!wantOn) {
        if (record.on) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        DropProxy(body);
        body.forceActivationState(DISABLE_SIMULATION);
        record.on = false;
        return;
    }
    // Given back and spawned again before a step, a body comes back as if it had been switched off in
    // between: a new proxy at its new place, and none of the contacts it had before it left.
    const bool wasOn = record.on;
    const bool turnedOn = !wasOn || left;
    // A simulated body whose object was moved meanwhile (a ball given back and spawned again before
    // a step) goes to its new place now, so that its bounds are updated once, here, not again by the
    // step's transform check.
    const bool moved =
        !turnedOn && !owner.IsKinematic() && owner.GetTransform().LocalToWorldMatrix() != record.written;
    if (turnedOn || moved) {
        TeleportFromTransform(record);
    }
    record.on = true;
    if (owner.PhysicsLink().asleep) {
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.forceActivationState(owner.IsKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    if (moved) {
        body.activate(true);  // as the step's transform check does: a moved body wakes
    }
    if (oldProxy == nullptr) {
        MakeProxy(body, group, mask);
    } else if (left && wasOn && _broadphase.m_deferedcollide &&
               wasStill == body.isStaticOrKinematicObject() && oldGroup == group && oldMask == mask) {
        // Back from the pool within a burst: the proxy stays and moves to the new place; its old pairs
        // go in one pass over the pairs for the whole burst (dropping each proxy would walk them all
        // once per body), and the step's deferred pass finds the new ones.
        _stalePairs.push_back(body.getBroadphaseHandle());
        _world.updateSingleAabb(&body);
    } else if (turnedOn || wasStill != body.isStaticOrKinematicObject() || oldGroup != group ||
               oldMask != mask) {
        // A new proxy looks for partners at once; the old one would wait until it left its padded
        // box. Dropping it also drops its pairs, which hold on to the old shape and filter.
        DropProxy(body);
        MakeProxy(body, group, mask);
    } else {
        if (shapeChanged && group != 0) {
            // Cached pair algorithms hold on to the old shape.
            _world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                                   &_dispatcher);
        }
        _world.updateSingleAabb(&body);
    }
}

StaticRecord& BulletScene::AddStatic(Collider& collider) {
    auto record = std::make_unique<StaticRecord>();
    record->collider = &collider;
    record->index = _statics.size();
    record->object = std::make_unique<btCollisionObject>();
    record->object->setUserIndex(kStaticOwner);
    record->object->setUserPointer(record.get());
    record->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    RebuildStatic(*record);
    const int layer = collider.GetGameObject().Layer();
    _world.addCollisionObject(record->object.get(), static_cast<int>(LayerMask::Bit(layer)),
                              static_cast<int>(_layerMasks[static_cast<std::size_t>(layer)]));
    _statics.push_back(std::move(record));
    return *_statics.back();
}

void BulletScene::RemoveStatic(StaticRecord& record) {
    _world.removeCollisionObject(record.object.get());
    const std::size_t index = record.index;
    if (index != _statics.size() - 1) {
        std::swap(_statics[index], _statics.back());
        _statics[index]->index = index;
    }
    _statics.pop_back();
}

void BulletScene::RebuildStatic(StaticRecord& record) {
    btTransform pose;
    auto shape = MakeShape(WorldShapeOf(*record.collider), pose);
    record.object->setCollisionShape(shape.get());
    record.object->setWorldTransform(pose);
    record.object->setFriction(record.collider->Material().friction);
    record.object->setRestitution(record.collider->Material().bounciness);
    if (btBroadphaseProxy* proxy = record.object->getBroadphaseHandle()) {
        _world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_dispatcher);
        _world.updateSingleAabb(record.object.get());
    }
    record.shape = std::move(shape);
    record.seen = record.collider->GetTransform().LocalToWorldMatrix();
}

JointRecord& BulletScene::AddJoint(Joint& owner) {
    auto record = std::make_unique<JointRecord>();
    record->owner = &owner;
    record->index = _joints.size();
    _joints.push_back(std::move(record));
    return *_joints.back();
}

void BulletScene::RemoveJoint(JointRecord& record) {
    DropConstraint(record);
    const std::size_t index = record.index;
    if (index != _joints.size() - 1) {
        std::swap(_joints[index], _joints.back());
        _joints[index]->index = index;
    }
    _joints.pop_back();
}

void BulletScene::DropConstraint(JointRecord& record) {
    if (record.constraint) {
        _world.removeConstraint(record.constraint.get());
        record.constraint.reset();
    }
}

void BulletScene::UpdateJoints() {
    for (auto& joint : _joints) {
        const Joint& owner = *joint->owner;
        const Rigidbody* own = owner.GetGameObject().GetComponent<Rigidbody>();
        const Rigidbody* other = owner.ConnectedBody();
        BodyRecord* a = own != nullptr ? own->PhysicsLink().record : nullptr;
        BodyRecord* b = other != nullptr ? other->PhysicsLink().record : nullptr;
        if (a != joint->a || b != joint->b) {
            DropConstraint(*joint);
            joint->a = a;
            joint->b = b;
        }
        const bool wanted = owner.IsActiveAndEnabled() && a != nullptr && a->on &&
                            (other == nullptr || (b != nullptr && b->on));
        if (joint->constraint && (!wanted || joint->dirty)) {
            DropConstraint(*joint);
        }
        if (wanted && !joint->constraint) {
            BuildJoint(*joint);
        }
    }
}

void BulletScene::BuildJoint(JointRecord& record) {
    const Joint& owner = *record.owner;
    const Transform& transform = owner.GetTransform();
    const glm::vec3 pivot = transform.TransformPoint(owner.Anchor());
    glm::vec3 axis = transform.TransformDirection(owner.Axis());
    axis = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    btRigidBody& bodyA = *record.a->body;
    const btTransform toA = bodyA.getWorldTransform().inverse();
    const auto frames = [&](int column, btTransform& inA, btTransform& inB) {
        const btTransform world(ToBt(BasisWithAxis(axis, column)), ToBt(pivot));
        inA = toA * world;
        inB = record.b != nullptr ? record.b->body->getWorldTransform().inverse() * world : world;
    };
    btTransform inA;
    btTransform inB;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&owner)) {
        frames(2, inA, inB);  // Bullet's hinge turns about the frames' z axis
        auto constraint = record.b != nullptr
                              ? std::make_unique<btHingeConstraint>(bodyA, *record.b->body, inA, inB)
                              : std::make_unique<btHingeConstraint>(bodyA, inA);
        if (hinge->UseLimits()) {
            constraint->setLimit(glm::radians(hinge->MinDegrees()), glm::radians(hinge->MaxDegrees()));
        }
        record.constraint = std::move(constraint);
    } else if (const auto* cone = dynamic_cast<const CharacterJoint*>(&owner)) {
        frames(0, inA, inB);  // Bullet's cone twists about the frames' x axis
        auto constraint = record.b != nullptr
                              ? std::make_unique<btConeTwistConstraint>(bodyA, *record.b->body, inA, inB)
                              : std::make_unique<btConeTwistConstraint>(bodyA, inA);
        constraint->setLimit(glm::radians(cone->Swing1Degrees()), glm::radians(cone->Swing2Degrees()),
                             glm::radians(cone->TwistDegrees()));
        record.constraint = std::move(constraint);
    } else {
        Log::Error("Physics: joint on \"{}\" is of no known kind", owner.GetGameObject().Name());
        record.dirty = false;
        return;
    }
    _world.addConstraint(record.constraint.get(), true);
    record.dirty = false;
}

void BulletScene::SyncIn() {
    FlushAll();
    for (auto& record : _bodies) {
        if (record->forcePending) {
            ApplyPendingForce(*record);
        }
        if (!record->on) {
            continue;
        }
        const Transform& transform = record->owner->GetTransform();
        if (record->owner->IsKinematic()) {
            if (record->body->getActivationState() != ISLAND_SLEEPING) {
                // Bullet derives the kinematic velocity from the previous pose when the step begins.
                record->body->setWorldTransform(PoseOf(transform));
            }
        } else if (transform.LocalToWorldMatrix() != record->written) {
            TeleportFromTransform(*record);
            record->body->activate(true);
            _world.updateSingleAabb(record->body.get());
        }
    }
    for (auto& record : _statics) {
        if (record->collider->GetTransform().LocalToWorldMatrix() != record->seen) {
            RebuildStatic(*record);
        }
    }
    UpdateJoints();
}

void BulletScene::SyncOut() {
    thread_local std::vector<std::pair<int, BodyRecord*>> moved;
    moved.clear();
    for (auto& record : _bodies) {
        if (record->on && !record->owner->IsKinematic() &&
            (record->body->isActive() ||
             record->written != record->owner->GetTransform().LocalToWorldMatrix())) {
            moved.emplace_back(Depth(record->owner->GetTransform()), record.get());
        }
    }
    // Parents first: writing a parent's pose moves its children.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, record] : moved) {
        const btTransform& pose = record->body->getWorldTransform();
        record->owner->GetTransform().SetPositionAndRotation(ToGlm(pose.getOrigin()),
                                                             ToGlm(pose.getRotation()));
    }
    for (auto& [depth, record] : moved) {
        record->written = record->owner->GetTransform().LocalToWorldMatrix();
    }
}

void BulletScene::ApplyPendingForce(BodyRecord& record) {
    const Rigidbody& owner = *record.owner;
    if (record.on && record.enabled && !owner.IsKinematic()) {
        // Bullet clears the accumulated force after the step, so it acts for exactly this one.
        record.body->applyCentralForce(ToBt(record.pendingForce + record.pendingAcceleration * owner.Mass()));
    }
    ClearPendingForce(record);
}

void BulletScene::ClearPendingForce(BodyRecord& record) {
    record.pendingForce = glm::vec3(0.0f);
    record.pendingAcceleration = glm::vec3(0.0f);
    record.forcePending = false;
}

void BulletScene::Step(float seconds) {
    // A burst of bodies switched on or moved at once (300 knocked-off balls) would each search the
    // broadphase tree for partners as its proxy goes in. Deferred, the step's broadphase pass finds the
    // same pairs for all of them in one tree-against-tree walk, at a fraction of the cost; steps
    // without a burst keep the per-proxy search, which is cheaper for the few that move far.
    _broadphase.m_deferedcollide = _dirty.size() >= kBurstBodies;
    SyncIn();
    _world.stepSimulation(seconds, 0, seconds);
    _broadphase.m_deferedcollide = false;
    SyncOut();
}

bool BulletScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          std::uint32_t layerMask, RaycastHit& hit) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return false;
    }
    // Bullet needs a finite end point; "no limit" becomes a long ray.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e6f;
    const glm::vec3 end = origin + direction / length * reach;
    LayerRayCallback callback(ToBt(origin), ToBt(end), layerMask);
    _world.rayTest(ToBt(origin), ToBt(end), callback);
    if (callback.hitCollider == nullptr) {
        return false;
    }
    hit.point = ToGlm(callback.point);
    hit.normal = glm::normalize(ToGlm(callback.normal));
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = callback.hitCollider;
    hit.rigidbody = callback.hitBody;
    return true;
}

std::size_t BulletScene::ActiveBodies() const {
    std::size_t count = 0;
    for (const auto& record : _bodies) {
        count += (record->on && !record->owner->IsKinematic() && record->body->isActive()) ? 1u : 0u;
    }
    return count;
}

// ---- the body calls of Rigidbody ----------------------------------------------------------------

glm::vec3 LinearVelocity(const BodyRecord& record) {
    return ToGlm(record.body->getLinearVelocity());
}

void SetLinearVelocity(BodyRecord& record, const glm::vec3& velocity) {
    record.scene->Flush(record);
    record.body->setLinearVelocity(ToBt(velocity) * record.body->getLinearFactor());
}

glm::vec3 AngularVelocity(const BodyRecord& record) {
    return ToGlm(record.body->getAngularVelocity());
}

void SetAngularVelocity(BodyRecord& record, const glm::vec3& velocity) {
    record.scene->Flush(record);
    record.body->setAngularVelocity(ToBt(velocity) * record.body->getAngularFactor());
}

void ApplyImpulse(BodyRecord& record, const glm::vec3& impulse) {
    record.scene->Flush(record);
    record.body->applyCentralImpulse(ToBt(impulse));
}

void AddVelocity(BodyRecord& record, const glm::vec3& change) {
    record.scene->Flush(record);
    btRigidBody& body = *record.body;
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(change) * body.getLinearFactor());
}

void QueueForce(BodyRecord& record, const glm::vec3& force, const glm::vec3& acceleration) {
    record.pendingForce += force;
    record.pendingAcceleration += acceleration;
    record.forcePending = true;
}

void Stop(BodyRecord& record) {
    record.body->setLinearVelocity(btVector3(0, 0, 0));
    record.body->setAngularVelocity(btVector3(0, 0, 0));
    record.body->clearForces();
    BulletScene::ClearPendingForce(record);
}

void KeepAwake(BodyRecord& record) {
    if (record.on && !record.dirty) {
        record.body->activate(true);
    }
}

bool IsSleeping(BodyRecord& record, bool requested) {
    record.scene->Flush(record);
    return record.on ? record.body->getActivationState() == ISLAND_SLEEPING : requested;
}

void Teleport(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation) {
    record.scene->Flush(record);
    if (!record.on) {
        return;
    }
    const btTransform pose(ToBt(rotation), ToBt(position));
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    record.written = record.owner->GetTransform().LocalToWorldMatrix();
}

void SettingsChanged(BodyRecord& record) {
    record.scene->ApplyState(record);
}

}  // namespace engine::physics_detail
