#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

namespace physics_detail {
class TriggerOverlaps;
}  // namespace physics_detail

/// An owner that makes the world spheres of many sphere colliders in one pass of its own (the crowd's
/// balls in their figure's slots: one matrix per bone, then one product per slot). A collider bound
/// to a slot (`PhysicsWorld::SetTriggerSpheres`) is posed by the trigger pass from that slot instead of
/// from its transform's world matrix, which for thousands of balls under moving bones would be
/// recomputed one scattered matrix product per ball and step.
///
/// Before each trigger pass the physics world calls `UpdateTriggerSpheres` once on every owner that has
/// a bound collider. A slot holds the world position of the collider's object (x, y, z) and the largest
/// axis of its world scale (w), computed as the transform would compute them; a negative w leaves the
/// collider to its transform, as does a body attached to the collider. A binding ends when the collider
/// leaves the physics world (disabled, destroyed) or the owner goes.
class TriggerSpheres {
public:
    TriggerSpheres() = default;
    TriggerSpheres(const TriggerSpheres&) = delete;
    TriggerSpheres& operator=(const TriggerSpheres&) = delete;
    virtual ~TriggerSpheres();

    /// Fills `_triggerSlots` for the coming trigger pass.
    virtual void UpdateTriggerSpheres() = 0;
    [[nodiscard]] std::span<const glm::vec4> TriggerSlots() const { return _triggerSlots; }

protected:
    /// Ends every binding to this owner (for an owner about to go, or to rebuild its slots).
    void UnbindTriggerSpheres();
    /// Per slot: world position and world scale; the owner sizes it before binding colliders to it.
    std::vector<glm::vec4> _triggerSlots;

private:
    friend class physics_detail::TriggerOverlaps;
    physics_detail::TriggerOverlaps* _overlaps = nullptr;  // while colliders are bound
    std::uint32_t _bound = 0;
};

}  // namespace engine
