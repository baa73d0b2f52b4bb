#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crowd/BaseVoxelBody.h"

#include <vector>

namespace game {

/// The trunk: ellipses of 11 slots every 0.15 along each bone, filled from the last bone towards
/// the first.
class VoxelBody final : public BaseVoxelBody {
public:
    std::vector<engine::Ref<engine::Transform>> BonesList;
    /// Half-axis of the cross-section along `BaseAxis1`.
    float Width = 0.3f;
    /// Half-axis along `BaseAxis2`.
    float Thickness = 0.2f;

    void Initi() override;
    /// Ellipses from `BonesList[preIndex]` at s = 0, offset, 2 offset, ... (a single-precision running
    /// sum) while s is at most the length of `BonesList[nextIndex]`'s local position.
    void CreateVoxel(int preIndex, int nextIndex, float offset);
    /// 11 slots at 0, 36, ..., 360 degrees (the first and the last coincide).
    [[nodiscard]] static BodyPartPosList SpawnEllipse(engine::Transform& parent, const glm::vec3& startPos,
                                                      float a, float b, const glm::vec3& baseAxis1,
                                                      const glm::vec3& baseAxis2);

    /// Fields: the base's, "BonesList", "Width", "Thickness".
    void ReadFields(engine::FieldReader& reader) override;
};

}  // namespace game
