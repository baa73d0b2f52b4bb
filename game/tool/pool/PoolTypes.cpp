/*
 * Puts the four pool components into the game type registry, each under its own class name, so
 * that a scene file can name them.
 */
#include "game/tool/pool/PoolTypes.h"

#include "game/flow/GameTypeRegistry.h"
#include "game/tool/pool/EffectPools.h"
#include "game/tool/pool/ExplosionPools.h"
#include "game/tool/pool/ObjPools.h"
#include "game/tool/pool/Pools.h"

namespace game {

void RegisterPoolTypes() {
    RegisterGameType<Pools>("Pools");
    RegisterGameType<ObjPools>("ObjPools");
    RegisterGameType<EffectPools>("EffectPools");
    RegisterGameType<ExplosionPools>("ExplosionPools");
}

}  // namespace game
