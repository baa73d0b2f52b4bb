#pragma once

#include "engine/core/Component.h"
#include "game/crowd/CrowdTypes.h"

namespace game {

/// A body part of a figure on foot: lays its slots along its bones, each bone's child on the bone's
/// local −x axis. Built once, by the role, when the figure is built at level start.
class BaseVoxelBody : public engine::Component {
public:
    BodyType BodyType_ = BodyType::Head;
    AxisType BaseAxis1 = AxisType::Right;
    AxisType BaseAxis2 = AxisType::Forward;

    /// Builds `PosList`, replacing what an earlier call built.
    virtual void Initi() { _posList.clear(); }
    [[nodiscard]] const BodyPartPosList& PosList() const { return _posList; }
    [[nodiscard]] game::BodyType GetBodyType() const { return BodyType_; }

    /// Fields: "BodyType", "BaseAxis1", "BaseAxis2".
    void ReadFields(engine::FieldReader& reader) override;

protected:
    BodyPartPosList _posList;
};

}  // namespace game
