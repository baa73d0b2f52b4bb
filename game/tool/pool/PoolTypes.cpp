#include "game/tool/pool/PoolTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tool/pool/EffectPools.h"
#include "game/tool/pool/ExplosionPools.h"
#include "game/tool/pool/ObjPools.h"
#include "game/tool/pool/Pools.h"

namespace game {

void RegisterPoolTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<Pools>("Pools");
    registry.Register<ObjPools>("ObjPools");
    registry.Register<EffectPools>("EffectPools");
    registry.Register<ExplosionPools>("ExplosionPools");
}

}  // namespace game
