/*
 * Binds the generic database loader to the concrete record kind TableAsset.
 */
#include "game/data/db/TableDatabase.h"

namespace game {

void RegisterDbAssetKinds(engine::Resources& resources) {
    RegisterDatabaseKind<TableDatabase<TableAsset>>(resources);
}

}  // namespace game
