/*
 * Ties the scene name "AssetManager" to its C++ type in the game type registry.
 */
#include "game/tool/loader/LoaderTypes.h"

#include "game/flow/GameTypeRegistry.h"
#include "game/tool/loader/AssetManager.h"

namespace game {

void RegisterLoaderTypes() {
    RegisterGameType<AssetManager>("AssetManager");
}

}  // namespace game
