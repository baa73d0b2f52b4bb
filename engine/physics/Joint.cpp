/*
 * Holds what the joints have in common and ties their lifetime to a record in the physics world.
 * OnEnable has the record made, Changed marks it for rebuilding, and OnDisable or the destructor
 * removes it. The link's two pointers are set and cleared together with that record, so they tell
 * whether there is anything to update or remove.
 */
#include "engine/physics/Joint.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        _link.physics->RemoveJoint(*this);
    }
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    _anchor = anchor;
    Changed();
}

void Joint::SetAxis(const glm::vec3& axis) {
    // Written as a negated comparison so that an axis with a NaN component is refused too.
    if (!(glm::length(axis) > 0.0f)) {
        Log::Error("Physics: joint axis on \"{}\" must not be zero", GetGameObject().Name());
        return;
    }
    _axis = glm::normalize(axis);
    Changed();
}

void Joint::ReadFields(FieldReader& reader) {
    reader.Read("connectedBody", _connectedBody);
    reader.Read("anchor", _anchor);
    glm::vec3 axis = _axis;
    reader.Read("axis", axis);
    // A zero axis in the data keeps the current one, since normalizing it would divide by zero.
    if (glm::length(axis) > 0.0f) {
        _axis = glm::normalize(axis);
    }
}

void Joint::Changed() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        _link.physics->JointChanged(*this);
    }
}

void Joint::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld())) {
        physics->AddJoint(*this);
    }
}

void Joint::OnDisable() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        _link.physics->RemoveJoint(*this);
    }
}

}  // namespace engine
