/*
 * Lays evenly spaced ball slots along one axis of a parent transform.
 */
#include "game/crowd/BaseVoxelVehicle.h"

namespace game {

BodyPartPosList BaseVoxelVehicle::SpawnLine(engine::Transform& parent, float totalLength,
                                            const glm::vec3& baseAxis1, float offset) {
    BodyPartPosList slots;
    if (!(offset > 0.0f)) {
        return slots;  // a step of 0 would never end
    }
    // Both ends count: length 1 with offset 0.5 gives slots at 0, 0.5 and 1.
    for (float s = 0.0f; s <= totalLength; s += offset) {
        const glm::vec3 point = baseAxis1 * s;
        slots.push_back({&parent, point, SlotWorldPos(parent, point)});
    }
    return slots;
}

}  // namespace game
