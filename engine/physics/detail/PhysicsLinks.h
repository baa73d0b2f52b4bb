#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

struct BodyRecord;
struct JointRecord;
struct StaticRecord;

/// What the physics world keeps on a collider while it is registered. Written by the physics world
/// alone; the collider only reads `physics` to know whether it is registered.
struct ColliderLink {
    PhysicsWorld* physics = nullptr;
    Rigidbody* attached = nullptr;
    StaticRecord* staticRecord = nullptr;  // a solid collider without a body; world-owned
    bool staticQueued = false;
    std::uint32_t proxy = 0;  // index in the world's overlap proxies, valid while registered
    // The body on the collider's own object, once found: a pooled ball's enable then needs no
    // component search. Components are only ever appended, so the first body stays first while it lives.
    Ref<Rigidbody> ownBody;
};

/// What the physics world keeps on a body. `record` lives in the world and is null before the first
/// enable and after the body or the world went.
struct BodyLink {
    PhysicsWorld* physics = nullptr;
    BodyRecord* record = nullptr;
    bool asleep = false;  // asked to sleep and not woken since
};

struct JointLink {
    PhysicsWorld* physics = nullptr;
    JointRecord* record = nullptr;
};

}  // namespace engine::physics_detail
