/*
 * Hides the gate and then switches the crowd to the voxel type taken from the component's fields
 * when a crowd collider enters; other colliders are ignored.
 */
#include "game/level/VoxelDoorTrigger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/CrowdContact.h"

namespace game {

void VoxelDoorTrigger::ReadFields(engine::FieldReader& reader) {
    reader.Read("_voxelType", _voxelType);
}

void VoxelDoorTrigger::OnTriggerEnter(engine::Collider& other) {
    VoxelPlayerMgr* crowd = CrowdOf(other);
    if (crowd == nullptr) {
        return;
    }
    // A door without a parent hides itself instead.
    engine::Transform* gate = GetTransform().Parent();
    (gate != nullptr ? gate->GetGameObject() : GetGameObject()).SetActive(false);
    crowd->ChangeVoxelType(_voxelType);
}

}  // namespace game
