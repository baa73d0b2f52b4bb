#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crowd/BaseVoxelBody.h"

#include <vector>

namespace game {

/// An arm or a leg: rings of `CircleCount` slots every 0.1 along each bone and a dome-shaped end of
/// three rings on the last bone. Fills from its first bone to its end.
class VoxelLimbs final : public BaseVoxelBody {
public:
    std::vector<engine::Ref<engine::Transform>> BonesList;
    int CircleCount = 6;
    float Radius = 0.1f;

    void Initi() override;
    void CreateVoxel(int preIndex, int nextIndex, float offset);
    /// Rings at t = 0.7, 0.85 and 1 of a half sphere of radius `Radius`: max(CircleCount − 1, 1), 3
    /// and 1 slots.
    void CreateEnd(engine::Transform& parent);

    /// Fields: the base's, "BonesList", "CircleCount", "Radius".
    void ReadFields(engine::FieldReader& reader) override;
};

}  // namespace game
