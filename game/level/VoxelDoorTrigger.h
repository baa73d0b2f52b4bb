#pragma once

#include "engine/core/Component.h"
#include "game/crowd/CrowdTypes.h"

namespace game {

/// A gate that changes the crowd's kind; its whole gate (the parent object) hides once it fired.
class VoxelDoorTrigger final : public engine::Component {
public:
    [[nodiscard]] game::VoxelType VoxelType() const { return _voxelType; }
    /// Fields: "_voxelType".
    void ReadFields(engine::FieldReader& reader) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    game::VoxelType _voxelType = game::VoxelType::Vehicle;
};

}  // namespace game
