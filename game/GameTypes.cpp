#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameMgr.h"
#include "game/sdk/SdkTypes.h"
#include "game/tool/audio/AudioTypes.h"

namespace game {

void RegisterGameTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<GameMgr>("GameMgr");
    registry.Register<GameConfig>("GameConfig");
    RegisterAudioTypes();
    RegisterSdkTypes();
}

}  // namespace game
