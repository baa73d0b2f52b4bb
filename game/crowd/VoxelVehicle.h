#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crowd/BaseVoxelVehicle.h"

#include <vector>

namespace game {

/// One bone chain of a vehicle's rig, root first.
struct VoxelLine {
    std::vector<engine::Ref<engine::Transform>> VoxelBones;
};

/// Orders slots by world y, lowest first.
struct PositionCompareY {
    [[nodiscard]] static int Compare(const BodyPartPos& x, const BodyPartPos& y);
};

/// Orders slots by world z, highest first.
struct PositionCompareZ {
    [[nodiscard]] static int Compare(const BodyPartPos& x, const BodyPartPos& y);
};

/// A vehicle drawn by balls: rows 0.15 apart along each bone chain, then a ring of 7 for each wheel.
/// A car fills from its lowest balls up, an aircraft from its nose back; the others in build order.
class VoxelVehicle final : public BaseVoxelVehicle {
public:
    VehicleType _vehicleType = VehicleType::Skate;
    std::vector<VoxelLine> _voxelLines;
    std::vector<engine::Ref<engine::Transform>> _circleTransforms;
    std::vector<engine::Ref<engine::Transform>> _rootBones;

    void Initi() override;

    /// Authoring: chains from every root bone to each leaf below it.
    void AutoFill();
    void Fill(engine::Transform& parent, engine::Transform& root);
    /// Authoring: the first transforms below this one whose names begin with "Bone".
    void AutoFillRootBone();
    void FillRootBone(engine::Transform& parent);

    /// Fields: "_vehicleType", "_voxelLines" (an array of arrays of object ids, each a chain),
    /// "_circleTransforms", "_rootBones".
    void ReadFields(engine::FieldReader& reader) override;

private:
    void FillBodyPartPos();
};

}  // namespace game
