#pragma once

#include "engine/core/Component.h"
#include "engine/physics/detail/PhysicsLinks.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

/// How `Rigidbody::AddForce` changes the velocity.
enum class ForceMode {
    /// Newtons for one physics step: velocity changes by force × step ÷ mass.
    Force,
    /// Newton-seconds, at once: velocity changes by impulse ÷ mass.
    Impulse,
    /// Units per second squared for one step, mass ignored.
    Acceleration,
    /// Units per second, at once, mass ignored.
    VelocityChange,
};

/// Axes a body may not move along or turn about, in world space. Combine with `|`.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = 0x7Eu,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// A body in the physics world, moved by the simulation (simulated) or by its transform (kinematic).
/// Its colliders are those on its object and on descendants without a body of their own. While the
/// object is inactive the body stays in the Bullet world, switched off, so that pooled objects come
/// and go at constant cost. Needs a `PhysicsWorld` for its world: without one every call that needs
/// the simulation does nothing, and a debug build says so once per body with an error line.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms, above 0 (smaller values are refused with an error line). Default 1.
    [[nodiscard]] float Mass() const { return _mass; }
    void SetMass(float mass);
    [[nodiscard]] bool IsKinematic() const { return _isKinematic; }
    /// A kinematic body follows its transform every physics step and pushes simulated ones.
    void SetIsKinematic(bool isKinematic);
    [[nodiscard]] bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] RigidbodyConstraints Constraints() const { return _constraints; }
    /// Replaces the constraints; frozen velocity components become 0.
    void SetConstraints(RigidbodyConstraints constraints);
    /// Linear and angular damping, 1/s. Default 0 and 0.05.
    void SetDamping(float linear, float angular);
    [[nodiscard]] float LinearDamping() const { return _linearDamping; }
    [[nodiscard]] float AngularDamping() const { return _angularDamping; }

    /// World units per second.
    [[nodiscard]] glm::vec3 Velocity() const;
    /// Wakes the body; frozen axes stay 0.
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about world axes.
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    /// Applied at the centre of mass during the next physics step (Force, Acceleration) or at once
    /// (Impulse, VelocityChange). Wakes the body. Ignored for kinematic bodies.
    /// Force and Acceleration calls of one frame add up and are only recorded (no Bullet update, a few
    /// nanoseconds): `Velocity` shows them after the step, and a body that is disabled, put to sleep
    /// or made kinematic before the step never gets them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    /// Stops the body (velocities 0) until something wakes it.
    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    /// Moves the body and its object at once (teleport), keeping its velocity.
    void SetPose(const glm::vec3& position, const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReadFields(FieldReader& reader) override;

    /// The physics world's bookkeeping on this body; engine-internal.
    [[nodiscard]] physics_detail::BodyLink& PhysicsLink() { return _link; }
    [[nodiscard]] const physics_detail::BodyLink& PhysicsLink() const { return _link; }

private:
    void Apply();
    /// True when the body is in a physics world. Otherwise, in a debug build, an error line names
    /// `call` the first time this body is used so.
    bool HasWorld(const char* call) const;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    physics_detail::BodyLink _link;
    mutable bool _reportedNoWorld = false;
};

}  // namespace engine
