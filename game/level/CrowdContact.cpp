/*
 * Looks exactly one level up from the collider, so a root object or a manager held higher up gives
 * null.
 */
#include "game/level/CrowdContact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/crowd/VoxelPlayerMgr.h"

namespace game {

VoxelPlayerMgr* CrowdOf(const engine::Collider& other) {
    engine::Transform* parent = other.GetGameObject().GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<VoxelPlayerMgr>() : nullptr;
}

}  // namespace game
