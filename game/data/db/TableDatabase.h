#pragma once

#include "game/data/db/BaseDatabase.h"
#include "game/data/db/TableAsset.h"

namespace game {

/// The game's database kind.
template <class T>
class TableDatabase : public BaseDatabase<T> {};

/// Teaches `resources` to load `TableDatabase<TableAsset>` from ".asset" files.
void RegisterDbAssetKinds(engine::Resources& resources);

}  // namespace game
