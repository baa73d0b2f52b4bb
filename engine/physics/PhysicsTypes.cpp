/*
 * Ties the names used in scene data to six concrete component classes in the global type registry.
 * The Collider base is left out because it is abstract; a new concrete collider or joint needs its
 * own line here before it can be created by name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
