/*
 * Keeps components, the Bullet scene and the trigger overlap tests in agreement. Components
 * register themselves, and their links then hold the pointers to this world, their records and the
 * attached body; the methods here must update both sides together. A collider is either a member
 * of a body, a static, or a trigger without a body, and moves between these as bodies come and go.
 * New statics wait in a queue that is flushed before a step or ray cast. A step moves the bodies
 * first, then finds new overlaps, then calls the handlers.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletScene.h"
#include "engine/physics/detail/TriggerOverlaps.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Maps worlds to their physics worlds for Of. The function-local static is built on first use, so
// it does not depend on the order in which other statics are initialized.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

/// The nearest enabled body on the collider's object or above it.
Rigidbody* PhysicsWorld::FindBody(Collider& collider, const Rigidbody* leaving) {
    Rigidbody* own = collider.PhysicsLink().ownBody.Get();
    if (own == nullptr) {
        // None found yet, or the one found went: search the object again.
        own = collider.GetGameObject().GetComponent<Rigidbody>();
        collider.PhysicsLink().ownBody = own;
    }
    // The nearest body decides. If it is disabled the answer is null, and the search does not go
    // on to a body further up. The leaving body is passed over as if it were not there.
    if (own != nullptr && own != leaving) {
        return own->IsActiveAndEnabled() ? own : nullptr;
    }
    for (Transform* node = collider.GetTransform().Parent(); node != nullptr; node = node->Parent()) {
        if (auto* body = node->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body != leaving) {
            return body->IsActiveAndEnabled() ? body : nullptr;
        }
    }
    return nullptr;
}

namespace {

void Deliver(Collider& self, Collider& other) {
    // A handler may destroy either collider, so both are watched through Refs and tested after
    // each component.
    const Ref<Collider> selfRef(&self);
    const Ref<Collider> otherRef(&other);
    GameObject* targets[2] = {&self.GetGameObject(), nullptr};
    // A collider on a child object reports to its own object and to the body's object. When they
    // are the same object the second target stays null, so nothing is told twice.
    if (Rigidbody* body = self.AttachedRigidbody(); body != nullptr && &body->GetGameObject() != targets[0]) {
        targets[1] = &body->GetGameObject();
    }
    for (GameObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        const auto& components = target->Components();
        // Goes by index and rereads the size, because a handler may add components and make
        // iterators invalid.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->IsActiveAndEnabled()) {
                component->OnTriggerEnter(other);
            }
            if (!selfRef || !otherRef) {
                return;
            }
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
    // The masks must be filled before the Bullet scene is built from them; at first every layer
    // collides with every other.
    _layerMasks.fill(LayerMask::kEverything);
    _bullet = std::make_unique<physics_detail::BulletScene>(_gravity, _layerMasks);
    _overlaps = std::make_unique<physics_detail::TriggerOverlaps>();
    auto& registry = Registry();
    // A second physics world for the same world is left out of the registry, so Of goes on
    // returning the first.
    if (std::any_of(registry.begin(), registry.end(),
                    [&](const auto& entry) { return entry.first == &world; })) {
        Log::Error("Physics: the world already has a physics world; the new one is not used");
        return;
    }
    registry.emplace_back(&world, this);
}

PhysicsWorld::~PhysicsWorld() {
    // Matches on this object rather than on the world, so an unregistered duplicate does not
    // remove the entry of the one in use.
    std::erase_if(Registry(), [&](const auto& entry) { return entry.second == this; });
    // Components that outlive us must not call back into freed memory.
    for (std::uint32_t i = 0; i < _overlaps->Count(); ++i) {
        Collider* collider = _overlaps->ColliderAt(i);
        collider->PhysicsLink().physics = nullptr;
        collider->PhysicsLink().attached = nullptr;
        collider->PhysicsLink().staticRecord = nullptr;
    }
    for (const auto& record : _bullet->Bodies()) {
        record->owner->PhysicsLink().physics = nullptr;
        record->owner->PhysicsLink().record = nullptr;
    }
    for (const auto& record : _bullet->Joints()) {
        record->owner->PhysicsLink().physics = nullptr;
        record->owner->PhysicsLink().record = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    for (const auto& [owner, physics] : Registry()) {
        if (owner == &world) {
            return physics;
        }
    }
    return nullptr;
}

void PhysicsWorld::FixedStep(World& world) {
    Step(world.GetTime().FixedDeltaTime());
}

void PhysicsWorld::Step(float seconds) {
    // Colliders enabled since the last flush must be in the scene before the bodies move, or this
    // step would pass through them.
    FlushStatics();
    _bullet->Step(seconds);
    // The buffers keep their capacity from step to step, which saves allocating them again.
    thread_local std::vector<physics_detail::TriggerEnter> enters;
    thread_local std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pending;
    enters.clear();
    _overlaps->Update(_layerMasks, enters);
    pending.clear();
    for (const auto& enter : enters) {
        // Raw pointers become Refs before the first handler runs; after that a pointer in the list
        // could already be dangling.
        pending.emplace_back(enter.a, enter.b);
    }
    // Handlers may destroy or switch colliders; each report checks that both ends still live.
    for (auto& [a, b] : pending) {
        if (a && b) {
            Deliver(*a, *b);
        }
        // Tested again because the first delivery may have destroyed either side.
        if (a && b) {
            Deliver(*b, *a);
        }
    }
    _stats.colliders = _overlaps->Count();
    _stats.triggerPairs = _overlaps->PairCount();
    _stats.triggerEnters = enters.size();
    _stats.activeBodies = _bullet->ActiveBodies();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bullet->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics: layers {} and {} are not both within 0..31", layerA, layerB);
        return;
    }
    // Both masks change together, so the table stays symmetric. Ignoring layers 8 and 9 clears bit
    // 9 in mask 8 and bit 8 in mask 9.
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        _layerMasks[a] &= ~LayerMask::Bit(layerB);
        _layerMasks[b] &= ~LayerMask::Bit(layerA);
    } else {
        _layerMasks[a] |= LayerMask::Bit(layerB);
        _layerMasks[b] |= LayerMask::Bit(layerA);
    }
    _bullet->RefreshFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // One direction is enough to look at because the table is symmetric. A layer outside 0..31
    // yields false.
    return ValidLayer(layerA) && ValidLayer(layerB) &&
           (_layerMasks[static_cast<std::size_t>(layerA)] & LayerMask::Bit(layerB)) == 0;
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const {
    // A layer outside 0..31 gets an empty mask.
    return ValidLayer(layer) ? _layerMasks[static_cast<std::size_t>(layer)] : 0u;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask) const {
    // Pending changes are applied first so that the ray sees colliders enabled or moved since the
    // last step.
    FlushStatics();
    _bullet->FlushAll();
    return _bullet->Raycast(origin, direction, maxDistance, layerMask, hit);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.PhysicsLink().physics = this;
    Rigidbody* body = FindBody(collider, nullptr);
    // The body may be enabled but not registered yet, as when its collider is enabled first. The
    // collider counts as static until AddBody searches for it and takes it over.
    if (body != nullptr && body->PhysicsLink().record == nullptr) {
        body = nullptr;
    }
    // The body on the collider's own object has a record but was not chosen, for instance because
    // it is disabled. The mark makes AddBody search again when that body returns.
    if (Rigidbody* own = collider.PhysicsLink().ownBody.Get();
        own != nullptr && own != body && own->PhysicsLink().record != nullptr) {
        own->PhysicsLink().record->colliderMissed = true;
    }
    _overlaps->Add(collider, body, &collider.PhysicsLink().proxy);
    collider.PhysicsLink().attached = body;
    if (body != nullptr) {
        _bullet->Attach(*body->PhysicsLink().record, collider);
    } else if (!collider.IsTrigger()) {
        QueueStatic(collider);
    }
}

void PhysicsWorld::QueueStatic(Collider& collider) {
    // The flag keeps a collider from being queued twice. Waiting until the flush also spares
    // building a static for a collider that a body claims in the meantime.
    if (!collider.PhysicsLink().staticQueued) {
        collider.PhysicsLink().staticQueued = true;
        _staticQueue.emplace_back(&collider);
    }
}

void PhysicsWorld::FlushStatics() const {
    for (const Ref<Collider>& queued : _staticQueue) {
        Collider* collider = queued.Get();
        // The collider was destroyed while it waited.
        if (collider == nullptr) {
            continue;
        }
        collider->PhysicsLink().staticQueued = false;
        // Things may have changed since queueing: the collider may have been disabled, become a
        // trigger or joined a body. Each of these drops it here, and an existing record is not
        // built twice.
        if (collider->PhysicsLink().physics == this && !collider->IsTrigger() &&
            collider->PhysicsLink().attached == nullptr && collider->PhysicsLink().staticRecord == nullptr) {
            collider->PhysicsLink().staticRecord = &_bullet->AddStatic(*collider);
        }
    }
    _staticQueue.clear();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // A queue entry may stay behind. The flush skips it because the physics pointer is null by
    // then, and if the collider is enabled again first, the same entry serves it.
    _overlaps->Remove(collider.PhysicsLink().proxy);
    if (collider.PhysicsLink().attached != nullptr &&
        collider.PhysicsLink().attached->PhysicsLink().record != nullptr) {
        _bullet->Detach(*collider.PhysicsLink().attached->PhysicsLink().record, collider);
    }
    if (collider.PhysicsLink().staticRecord != nullptr) {
        _bullet->RemoveStatic(*collider.PhysicsLink().staticRecord);
    }
    collider.PhysicsLink().attached = nullptr;
    collider.PhysicsLink().staticRecord = nullptr;
    // Cleared last; from here on ShapeChanged and the destructor leave this world alone.
    collider.PhysicsLink().physics = nullptr;
}

void PhysicsWorld::SetTriggerSpheres(Collider& collider, TriggerSpheres* source, std::uint32_t slot) {
    // The proxy means something to this world's overlap tests only while the collider is
    // registered here.
    if (collider.PhysicsLink().physics == this) {
        _overlaps->SetSource(collider.PhysicsLink().proxy, source, slot);
    }
}

// The overlap tests are updated in every case. On the Bullet side a member has its body's shape
// rebuilt, a static that became a trigger loses its record, a solid one without a record is
// queued, and an existing static is rebuilt. A trigger with neither body nor record needs nothing
// more.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    _overlaps->SetTrigger(collider.PhysicsLink().proxy, collider.IsTrigger());
    _overlaps->SetShape(collider.PhysicsLink().proxy, collider.LocalShape());
    if (collider.PhysicsLink().attached != nullptr) {
        _bullet->RebuildShape(*collider.PhysicsLink().attached->PhysicsLink().record);
    } else if (collider.IsTrigger() && collider.PhysicsLink().staticRecord != nullptr) {
        _bullet->RemoveStatic(*collider.PhysicsLink().staticRecord);
        collider.PhysicsLink().staticRecord = nullptr;
    } else if (!collider.IsTrigger() && collider.PhysicsLink().staticRecord == nullptr) {
        QueueStatic(collider);
    } else if (collider.PhysicsLink().staticRecord != nullptr) {
        _bullet->RebuildStatic(*collider.PhysicsLink().staticRecord);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.PhysicsLink().physics = this;
    // The record outlives DisableBody, so it is missing on the first enable or after the body was
    // removed.
    const bool firstTime = body.PhysicsLink().record == nullptr;
    if (firstTime) {
        body.PhysicsLink().record = &_bullet->AddBody(body);
    }
    body.PhysicsLink().record->enabled = true;
    // A pooled ball coming back: its own colliders joined it as they were enabled and it has no
    // descendants that could have changed, so there is nothing to search.
    if (firstTime || body.PhysicsLink().record->colliderMissed || !body.GetTransform().Children().empty()) {
        body.PhysicsLink().record->colliderMissed = false;
        ReattachColliders(body, false);
    }
    // Built once after the members are settled; ReattachColliders leaves this body's shape to its
    // caller.
    _bullet->RebuildShape(*body.PhysicsLink().record);
}

void PhysicsWorld::DisableBody(Rigidbody& body) {
    // The record and its members are kept, which makes enabling the body again cheap. Forces still
    // waiting are cleared so that they do not act when it returns.
    body.PhysicsLink().record->enabled = false;
    body.PhysicsLink().record->leftSinceFlush = true;
    physics_detail::BulletScene::ClearPendingForce(*body.PhysicsLink().record);
    _bullet->ApplyState(*body.PhysicsLink().record);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    body.PhysicsLink().record->enabled = false;
    // Must run while the record still exists, because the colliders are taken out of its member
    // list. They go to a body further up or become static.
    ReattachColliders(body, true);
    _bullet->RemoveBody(*body.PhysicsLink().record);
    body.PhysicsLink().record = nullptr;
    body.PhysicsLink().physics = nullptr;
}

void PhysicsWorld::DropBody(Rigidbody& body) {
    // Unlike RemoveBody this looks for no new owner: the members are cut loose and are not queued
    // as statics.
    for (Collider* collider : body.PhysicsLink().record->members) {
        collider->PhysicsLink().attached = nullptr;
        _overlaps->SetBody(collider->PhysicsLink().proxy, nullptr);
    }
    body.PhysicsLink().record->members.clear();
    _bullet->RemoveBody(*body.PhysicsLink().record);
    body.PhysicsLink().record = nullptr;
    body.PhysicsLink().physics = nullptr;
}

void PhysicsWorld::ReattachColliders(Rigidbody& body, bool bodyLeaving) {
    for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>(true)) {
        if (collider->PhysicsLink().physics != this) {
            continue;
        }
        // With the body leaving, the search skips it although its component is still on the
        // object.
        Rigidbody* wanted = FindBody(*collider, bodyLeaving ? &body : nullptr);
        if (wanted != nullptr && wanted->PhysicsLink().record == nullptr) {
            wanted = nullptr;
        }
        if (wanted == collider->PhysicsLink().attached) {
            continue;
        }
        if (collider->PhysicsLink().attached != nullptr &&
            collider->PhysicsLink().attached->PhysicsLink().record != nullptr) {
            // The old owner must forget the collider and be rebuilt without it. If the old owner
            // is the body being added or removed, the caller deals with its shape.
            std::erase(collider->PhysicsLink().attached->PhysicsLink().record->members, collider);
            if (collider->PhysicsLink().attached != &body) {
                _bullet->RebuildShape(*collider->PhysicsLink().attached->PhysicsLink().record);
            }
        }
        // A collider joining a body must give up its static record, or a fixed copy would stay
        // behind in the scene.
        if (collider->PhysicsLink().staticRecord != nullptr) {
            _bullet->RemoveStatic(*collider->PhysicsLink().staticRecord);
            collider->PhysicsLink().staticRecord = nullptr;
        }
        collider->PhysicsLink().attached = wanted;
        _overlaps->SetBody(collider->PhysicsLink().proxy, wanted);
        if (wanted != nullptr) {
            wanted->PhysicsLink().record->members.push_back(collider);
            // For a collider below body B, itself below body A, removing B hands the collider to
            // A, and A is rebuilt here.
            if (wanted != &body) {
                _bullet->RebuildShape(*wanted->PhysicsLink().record);
            }
        } else if (!collider->IsTrigger()) {
            QueueStatic(*collider);
        }
    }
}

void PhysicsWorld::AddJoint(Joint& joint) {
    joint.PhysicsLink().physics = this;
    if (joint.PhysicsLink().record == nullptr) {
        joint.PhysicsLink().record = &_bullet->AddJoint(joint);
    }
    // Marked rather than built now, since the connected body may not be in the world yet.
    joint.PhysicsLink().record->dirty = true;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    // Needs an existing record; Joint::Changed checks for one before calling. Several changes
    // between steps set the same mark.
    joint.PhysicsLink().record->dirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    _bullet->RemoveJoint(*joint.PhysicsLink().record);
    // Clearing both pointers makes the joint's later checks fail, so destroying it after disabling
    // does not remove it again.
    joint.PhysicsLink().record = nullptr;
    joint.PhysicsLink().physics = nullptr;
}

}  // namespace engine
