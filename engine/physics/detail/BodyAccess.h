#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

struct BodyRecord;

// The Bullet body of a record, for `Rigidbody`, without Bullet's headers. Each call that reads or
// writes the simulated state first brings the record's pending settings into Bullet.

[[nodiscard]] glm::vec3 LinearVelocity(const BodyRecord& record);
/// Frozen axes stay 0.
void SetLinearVelocity(BodyRecord& record, const glm::vec3& velocity);
[[nodiscard]] glm::vec3 AngularVelocity(const BodyRecord& record);
void SetAngularVelocity(BodyRecord& record, const glm::vec3& velocity);
void ApplyImpulse(BodyRecord& record, const glm::vec3& impulse);
void AddVelocity(BodyRecord& record, const glm::vec3& change);
/// Force and acceleration for the next step only, recorded without a Bullet update.
void QueueForce(BodyRecord& record, const glm::vec3& force, const glm::vec3& acceleration);
/// Velocities and forces, applied or pending, become 0.
void Stop(BodyRecord& record);
/// Keeps a switched-on simulated body awake; does nothing while settings are pending, since the
/// flush sets the activation anyway.
void KeepAwake(BodyRecord& record);
/// Whether Bullet has put the switched-on body to sleep; `requested` for a body switched off.
[[nodiscard]] bool IsSleeping(BodyRecord& record, bool requested);
/// Moves a switched-on body at once, keeping its velocity.
void Teleport(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation);
/// The owner's settings reach Bullet at the next flush.
void SettingsChanged(BodyRecord& record);

}  // namespace engine::physics_detail
