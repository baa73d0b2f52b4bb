#include "game/tool/loader/LoaderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tool/loader/AssetManager.h"

namespace game {

void RegisterLoaderTypes() { engine::TypeRegistry::Global().Register<AssetManager>("AssetManager"); }

}  // namespace game
