/*
 * Keeps a body's settings in the component and passes them to its Bullet record lazily. Setters
 * store the value and call `Apply`, which only marks the record; the scene flushes it before the
 * next step, or sooner when a velocity write, impulse or sleep query needs current state. Until a
 * record exists, settings simply wait in the members, while velocity and force calls stop at
 * `HasWorld`. `_link.asleep` holds the requested sleep, which is separate from Bullet putting an
 * idle body to sleep by itself.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyAccess.h"

namespace engine {
namespace {

#ifdef NDEBUG
// Being a constant, it removes the world lookup from `HasWorld` in release builds, where lost
// calls stay silent.
constexpr bool kCheckUse = false;
#else
constexpr bool kCheckUse = true;
#endif

namespace body = physics_detail;

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        // Destroyed without OnDestroy (never woke, or torn down with its object): let go quietly.
        _link.physics->DropBody(*this);
    }
}

bool Rigidbody::HasWorld(const char* call) const {
    if (_link.record != nullptr) {
        return true;
    }
    // No record yet is normal for a body that has not been enabled; no physics world at all is a
    // set-up the caller forgot, and the call is lost.
    if (kCheckUse && !_reportedNoWorld && PhysicsWorld::Of(GetWorld()) == nullptr) {
        _reportedNoWorld = true;
        Log::Error("Physics: Rigidbody::{} on \"{}\" has no physics world; the call does nothing", call,
                   GetGameObject().Name());
    }
    return false;
}

// The record is queued once however many setters run before the flush, so changing mass, damping
// and gravity in a row costs one Bullet update.
void Rigidbody::Apply() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        body::SettingsChanged(*_link.record);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused as well; the old mass stays.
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
    // Must come before the velocity writes: they flush the record, and the new factors then
    // multiply the velocity, so (3, 2, 0) under FreezePositionX becomes (0, 2, 0).
    Apply();
    if (_link.record != nullptr) {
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
    return HasWorld("Velocity") ? body::LinearVelocity(*_link.record) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!HasWorld("SetVelocity")) {
        return;
    }
    body::SetLinearVelocity(*_link.record, velocity);
    // Writing zero does not wake the body, so a sleeping one can be stopped without disturbing it.
    if (glm::dot(velocity, velocity) > 0.0f) {
        WakeUp();
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return HasWorld("AngularVelocity") ? body::AngularVelocity(*_link.record) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!HasWorld("SetAngularVelocity")) {
        return;
    }
    body::SetAngularVelocity(*_link.record, velocity);
    if (glm::dot(velocity, velocity) > 0.0f) {
        WakeUp();
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!HasWorld("AddForce") || _isKinematic) {
        return;
    }
    WakeUp();
    switch (mode) {
        case ForceMode::Force:
            // Acts during the next step only: kept on the record until then, with no Bullet update now.
            body::QueueForce(*_link.record, force, glm::vec3(0.0f));
            break;
        case ForceMode::Acceleration:
            // The scene multiplies this part by the mass before applying it as a force, so the
            // mass cancels: 5 on a mass of 2 becomes a force of 10, and a 0.02 s step adds 0.1 to
            // the velocity.
            body::QueueForce(*_link.record, glm::vec3(0.0f), force);
            break;
        case ForceMode::Impulse:
            body::ApplyImpulse(*_link.record, force);
            break;
        case ForceMode::VelocityChange:
            body::AddVelocity(*_link.record, force);
            break;
    }
}

void Rigidbody::Sleep() {
    _link.asleep = true;
    if (_link.record != nullptr) {
        body::Stop(*_link.record);
    }
    Apply();
}

void Rigidbody::WakeUp() {
    // With no sleep requested, Bullet may still have deactivated the body, so it is reactivated
    // directly; a requested sleep is undone through the flush, which sets the activation from the
    // flag.
    if (!_link.asleep) {
        if (_link.record != nullptr && !_isKinematic) {
            body::KeepAwake(*_link.record);
        }
        return;
    }
    _link.asleep = false;
    Apply();
}

bool Rigidbody::IsSleeping() const {
    return _link.record != nullptr ? body::IsSleeping(*_link.record, _link.asleep) : _link.asleep;
}

void Rigidbody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
    // The transform goes first because `Teleport` records its matrix as already synced; moved
    // afterwards, it would look like an outside change at the next step and teleport the body
    // again.
    GetTransform().SetPositionAndRotation(position, rotation);
    if (_link.record != nullptr) {
        body::Teleport(*_link.record, position, rotation);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    if (physics == nullptr) {
        return;
    }
    if (_link.record != nullptr) {
        // A pooled body coming back starts at rest.
        body::Stop(*_link.record);
    }
    physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        _link.physics->DisableBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    if (_link.physics != nullptr && _link.record != nullptr) {
        _link.physics->RemoveBody(*this);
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
    // Keeps bits 1 to 6, the defined flags: 113 (0x71) becomes 0x70, which is FreezeRotation.
    _constraints = static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(raw) & 0x7Eu);
    // Unlike `SetMass`, the bad value is already stored here, so it is replaced instead of
    // refused.
    if (!(_mass > 0.0f)) {
        Log::Error("Physics: mass {} on \"{}\" must be above 0; 1 is used", _mass, GetGameObject().Name());
        _mass = 1.0f;
    }
}

}  // namespace engine
