/*
 * Builds the slots of an arm or leg: circles along each pair of neighbouring bones, then a rounded
 * cap. Initi calls CreateVoxel for each pair and CreateEnd last, and both append to _posList, so
 * the list runs from the first bone to the tip.
 */
#include "game/crowd/VoxelLimbs.h"

#include "engine/core/FieldReader.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void VoxelLimbs::ReadFields(engine::FieldReader& reader) {
    BaseVoxelBody::ReadFields(reader);
    reader.Read("BonesList", BonesList);
    reader.Read("CircleCount", CircleCount);
    reader.Read("Radius", Radius);
}

void VoxelLimbs::Initi() {
    BaseVoxelBody::Initi();
    for (int k = 0; k + 1 < static_cast<int>(BonesList.size()); ++k) {
        CreateVoxel(k, k + 1, 0.1f);
    }
    // A list with a single bone has no pairs and gets only the cap; an empty list gets nothing,
    // and back() must not be called on it.
    if (!BonesList.empty()) {
        if (auto* last = BonesList.back().Get()) {
            CreateEnd(*last);
        }
    }
}

void VoxelLimbs::CreateVoxel(int preIndex, int nextIndex, float offset) {
    engine::Transform* parent = BonesList[static_cast<std::size_t>(preIndex)].Get();
    engine::Transform* next = BonesList[static_cast<std::size_t>(nextIndex)].Get();
    if (parent == nullptr || next == nullptr) {
        return;
    }
    const float length = glm::length(next->LocalPosition());
    // Needs an offset above 0 to end. A length of 0.25 with steps of 0.1 gives rings at 0, 0.1 and
    // 0.2, which is 18 slots at a CircleCount of 6.
    for (float s = 0.0f; s <= length; s += offset) {
        auto ring = SpawnOneCirclePosList(*parent, {-s, 0.0f, 0.0f}, GetBaseAxis(BaseAxis1),
                                          GetBaseAxis(BaseAxis2), CircleCount, Radius);
        _posList.insert(_posList.end(), ring.begin(), ring.end());
    }
}

void VoxelLimbs::CreateEnd(engine::Transform& parent) {
    struct EndRing {
        float t;
        int slots;
    };
    const EndRing rings[] = {{0.7f, std::max(CircleCount - 1, 1)}, {0.85f, 3}, {1.0f, 1}};
    for (const EndRing& ring : rings) {
        // For t = 0.85 and Radius 0.1 the ring sits 0.07 beyond the bone with a radius of about
        // 0.071; at t = 1 the radius is 0, which closes the tip.
        const float centre = (ring.t - 0.5f) * Radius * 2.0f;
        const float away = 2.0f * std::fabs(ring.t - 0.5f);
        const float radius = Radius * std::sqrt(std::max(0.0f, 1.0f - away * away));
        auto slots = SpawnOneCirclePosList(parent, {-centre, 0.0f, 0.0f}, GetBaseAxis(BaseAxis1),
                                           GetBaseAxis(BaseAxis2), ring.slots, radius);
        _posList.insert(_posList.end(), slots.begin(), slots.end());
    }
}

}  // namespace game
