#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crowd/BaseVoxelBody.h"

namespace game {

/// A ball-shaped head of 117 slots: 11 rings on the head bone, a sphere of radius 0.35 whose centre
/// is 0.35 from the bone along −x, filled from ring 10 down to ring 0.
class VoxelHead final : public BaseVoxelBody {
public:
    engine::Ref<engine::Transform> HeadTransform;

    void Initi() override;
    void CreateVoxel(engine::Transform& headTransform);

    /// Fields: the base's, "HeadTransform".
    void ReadFields(engine::FieldReader& reader) override;
};

}  // namespace game
