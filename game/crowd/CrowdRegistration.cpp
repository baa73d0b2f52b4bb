/*
 * Enters the crowd's components in the global type registry, each under a string equal to its
 * class name. Data that names a component depends on these strings, so renaming a class must not
 * change its string unless that data changes too.
 */
#include "engine/core/TypeRegistry.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/CrowdDebugKeys.h"
#include "game/crowd/CrowdTypes.h"
#include "game/crowd/VoxelAnimator.h"
#include "game/crowd/VoxelBody.h"
#include "game/crowd/VoxelHead.h"
#include "game/crowd/VoxelLimbs.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/crowd/VoxelRole.h"
#include "game/crowd/VoxelVehicle.h"
#include "game/crowd/VoxelWeapon.h"

namespace game {

void RegisterCrowdTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<VoxelPlayerMgr>("VoxelPlayerMgr");
    registry.Register<VoxelMove>("VoxelMove");
    registry.Register<VoxelPlayer>("VoxelPlayer");
    registry.Register<VoxelRole>("VoxelRole");
    registry.Register<VoxelVehicle>("VoxelVehicle");
    registry.Register<VoxelBody>("VoxelBody");
    registry.Register<VoxelHead>("VoxelHead");
    registry.Register<VoxelLimbs>("VoxelLimbs");
    // The plain animator and its two variants have separate names, so the name chosen for an
    // object decides which run and attack overrides it gets.
    registry.Register<VoxelAnimator>("VoxelAnimator");
    registry.Register<VoxelRoleAnimator>("VoxelRoleAnimator");
    registry.Register<VoxelVehicleAnimator>("VoxelVehicleAnimator");
    registry.Register<BodyPartFly>("BodyPartFly");
    registry.Register<VoxelWeapon>("VoxelWeapon");
    registry.Register<CrowdDebugKeys>("CrowdDebugKeys");
}

}  // namespace game
