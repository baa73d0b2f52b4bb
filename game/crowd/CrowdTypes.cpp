/*
 * Supplies the geometry from which figures are built: unit axes, rings of points and the world
 * position of a slot. A ring is first computed in the parent's local space, then each point is
 * paired with its parent and its world position at that moment.
 */
#include "game/crowd/CrowdTypes.h"

#include "engine/core/Transform.h"
#include "game/flow/GameMgr.h"

#include <cmath>

namespace game {

glm::vec3 GetBaseAxis(AxisType axisType) {
    switch (axisType) {
        case AxisType::Right:
            return {1.0f, 0.0f, 0.0f};
        case AxisType::Up:
            return {0.0f, 1.0f, 0.0f};
        default:
            return {0.0f, 0.0f, 1.0f};
    }
}

glm::vec3 SlotWorldPos(engine::Transform& parent, const glm::vec3& local) {
    engine::Transform* ref = GameMgr::HasInstance() ? GameMgr::Instance()->Ref() : nullptr;
    if (ref == nullptr) {
        return parent.TransformPoint(local);
    }
    // Slots built in a row on one parent skip the re-parenting; only a change of parent moves the
    // scratch transform.
    if (ref->Parent() != &parent) {
        ref->SetParent(&parent, true);
    }
    ref->SetLocalPosition(local);
    return ref->Position();
}

std::vector<glm::vec3> CirclePoints(const glm::vec3& pos, const glm::vec3& baseAxis1,
                                    const glm::vec3& baseAxis2, int circleCount, float radius) {
    std::vector<glm::vec3> points;
    if (circleCount < 1) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(circleCount));
    const float step = 6.2831855f / static_cast<float>(circleCount);
    // Stopping before circleCount keeps the first point from being repeated at a full turn. With 4
    // points and radius 2 the offsets are +2 on axis 2, +2 on axis 1, −2 on axis 2 and −2 on axis
    // 1.
    for (int i = 0; i < circleCount; ++i) {
        const float angle = step * static_cast<float>(i);
        points.push_back(std::sin(angle) * baseAxis1 * radius + std::cos(angle) * baseAxis2 * radius + pos);
    }
    return points;
}

BodyPartPosList SpawnOneCirclePosList(engine::Transform& parent, const glm::vec3& pos,
                                      const glm::vec3& baseAxis1, const glm::vec3& baseAxis2, int circleCount,
                                      float radius) {
    BodyPartPosList slots;
    for (const glm::vec3& point : CirclePoints(pos, baseAxis1, baseAxis2, circleCount, radius)) {
        slots.push_back({&parent, point, SlotWorldPos(parent, point)});
    }
    return slots;
}

}  // namespace game
