#pragma once

#include "engine/core/Ref.h"
#include "game/crowd/BaseVoxelBody.h"
#include "game/crowd/BaseVoxelVehicle.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace game {

class VoxelAnimator;

/// The body of a figure on foot or of a rider: its six body parts' slots in the order head, trunk,
/// left arm, right arm, left leg, right leg, and from the balls present the run and attack states.
class VoxelRole final : public BaseVoxelVehicle {
public:
    std::vector<engine::Ref<BaseVoxelBody>> _voxelBodies;

    /// Builds the body parts and gathers their slots. Needs exactly one body part of each type:
    /// otherwise the role logs an error and has no slots.
    void Initi() override;
    /// Fires the animator's run trigger when the run state changed.
    void SetPlayerRun(const std::vector<bool>& soltBools);
    /// 3 with both legs full, 2 with one, else 1.
    [[nodiscard]] int GetAttackState(const std::vector<bool>& soltBools) const;
    /// 1 to 5 by which limbs are full (more than 80 % of their slots hold balls).
    [[nodiscard]] int GetRunType(const std::vector<bool>& soltBools) const;
    /// The fraction of `bodyType`'s slots that hold balls; 0 for a type the role lacks.
    [[nodiscard]] float GetBodyState(BodyType bodyType, const std::vector<bool>& soltBools) const;
    /// First and last slot index of a body part, if the role has it.
    [[nodiscard]] std::optional<std::pair<int, int>> BodyRange(BodyType bodyType) const;
    [[nodiscard]] int RunState() const { return _runState; }

    /// Authoring: appends every body part below this role, depth first.
    void AutoFill() { Search(GetTransform()); }
    void Search(engine::Transform& parent);

    /// Fields: "_voxelBodies".
    void ReadFields(engine::FieldReader& reader) override;

private:
    std::array<std::optional<std::pair<int, int>>, 6> _bodyInts;
    VoxelAnimator* _voxelAnimator = nullptr;
    int _runState = 0;
};

}  // namespace game
