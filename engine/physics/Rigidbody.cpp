#include "engine/physics/Rigidbody.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletScene.h"

namespace engine {
namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_physics != nullptr && _record != nullptr) {
        // Destroyed without OnDestroy (never woke, or torn down with its object): let go quietly.
        _physics->DropBody(*this);
    }
}

void Rigidbody::Apply() {
    if (_physics != nullptr && _record != nullptr) {
        _physics->BodyChanged(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f)) {
        Log::Error("Physics: mass {} on \"{}\" must be above 0", mass, GetGameObject().Name());
        return;
    }
    _mass = mass;
    Apply();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    Apply();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    Apply();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    Apply();
    if (_record != nullptr) {
        // The factors stop future changes; velocity already along a frozen axis must go too.
        SetVelocity(Velocity());
        SetAngularVelocity(AngularVelocity());
    }
}

void Rigidbody::SetDamping(float linear, float angular) {
    _linearDamping = linear;
    _angularDamping = angular;
    Apply();
}

glm::vec3 Rigidbody::Velocity() const {
    return _record != nullptr ? ToGlm(_record->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (_record == nullptr) {
        return;
    }
    _physics->_bullet->Flush(*_record);
    _record->body->setLinearVelocity(ToBt(velocity) * _record->body->getLinearFactor());
    if (glm::dot(velocity, velocity) > 0.0f) {
        WakeUp();
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _record != nullptr ? ToGlm(_record->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (_record == nullptr) {
        return;
    }
    _physics->_bullet->Flush(*_record);
    _record->body->setAngularVelocity(ToBt(velocity) * _record->body->getAngularFactor());
    if (glm::dot(velocity, velocity) > 0.0f) {
        WakeUp();
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_record == nullptr || _isKinematic) {
        return;
    }
    WakeUp();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        // Acts during the next step only: kept on the record until then, with no Bullet update now.
        (mode == ForceMode::Force ? _record->pendingForce : _record->pendingAcceleration) += force;
        _record->forcePending = true;
        return;
    }
    _physics->_bullet->Flush(*_record);
    btRigidBody& body = *_record->body;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
        break;
    }
}

void Rigidbody::Sleep() {
    _asleep = true;
    if (_record != nullptr) {
        _record->body->setLinearVelocity(btVector3(0, 0, 0));
        _record->body->setAngularVelocity(btVector3(0, 0, 0));
        _record->body->clearForces();
        physics_detail::BulletScene::ClearPendingForce(*_record);
    }
    Apply();
}

void Rigidbody::WakeUp() {
    if (!_asleep) {
        if (_record != nullptr && _record->on && !_isKinematic && !_record->dirty) {
            _record->body->activate(true);
        }
        return;
    }
    _asleep = false;
    Apply();
}

bool Rigidbody::IsSleeping() const {
    if (_record != nullptr) {
        _physics->_bullet->Flush(*_record);
    }
    if (_record != nullptr && _record->on) {
        return _record->body->getActivationState() == ISLAND_SLEEPING;
    }
    return _asleep;
}

void Rigidbody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    if (_record != nullptr) {
        _physics->_bullet->Flush(*_record);
    }
    if (_record != nullptr && _record->on) {
        const btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
        _record->body->setWorldTransform(pose);
        _record->body->setInterpolationWorldTransform(pose);
        _record->written = GetTransform().LocalToWorldMatrix();
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    if (physics == nullptr) {
        return;
    }
    if (_record != nullptr) {
        // A pooled body coming back starts at rest.
        _record->body->setLinearVelocity(btVector3(0, 0, 0));
        _record->body->setAngularVelocity(btVector3(0, 0, 0));
        _record->body->clearForces();
        physics_detail::BulletScene::ClearPendingForce(*_record);
    }
    physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_physics != nullptr && _record != nullptr) {
        _physics->DisableBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    if (_physics != nullptr && _record != nullptr) {
        _physics->RemoveBody(*this);
    }
}

void Rigidbody::ReadFields(FieldReader& reader) {
    reader.Read("mass", _mass);
    reader.Read("isKinematic", _isKinematic);
    reader.Read("useGravity", _useGravity);
    reader.Read("drag", _linearDamping);
    reader.Read("angularDrag", _angularDamping);
    std::uint32_t constraints = static_cast<std::uint32_t>(_constraints);
    int raw = static_cast<int>(constraints);
    reader.Read("constraints", raw);
    _constraints = static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(raw) & 0x7Eu);
    if (!(_mass > 0.0f)) {
        Log::Error("Physics: mass {} on \"{}\" must be above 0; 1 is used", _mass, GetGameObject().Name());
        _mass = 1.0f;
    }
}

}  // namespace engine
