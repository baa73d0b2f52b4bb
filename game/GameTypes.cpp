#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameMgr.h"

namespace game {

void RegisterGameTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<GameMgr>("GameMgr");
    registry.Register<GameConfig>("GameConfig");
}

}  // namespace game
