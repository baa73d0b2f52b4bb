#pragma once

#include "engine/core/Component.h"
#include "game/crowd/CrowdTypes.h"

namespace game {

/// Base of vehicles and roles: the slot list and two shape-building operations.
class BaseVoxelVehicle : public engine::Component {
public:
    /// Builds `PosList`, replacing what an earlier call built.
    virtual void Initi() { _posList.clear(); }

    [[nodiscard]] const BodyPartPosList& PosList() const { return _posList; }
    void SetPosList(BodyPartPosList posList) { _posList = std::move(posList); }
    [[nodiscard]] int TotalCount() const { return static_cast<int>(_posList.size()); }

    /// Slots at axis × s on `parent` for s = 0, offset, ... (a single-precision running sum) while
    /// s ≤ totalLength; none for a negative length.
    [[nodiscard]] static BodyPartPosList SpawnLine(engine::Transform& parent, float totalLength,
                                                   const glm::vec3& baseAxis1, float offset);

protected:
    BodyPartPosList _posList;
};

}  // namespace game
