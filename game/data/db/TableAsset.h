#pragma once

#include "game/data/db/BaseDatabaseAsset.h"

namespace game {

/// The game's record kind: an id and nothing more.
class TableAsset : public BaseDatabaseAsset {
public:
    TableAsset() = default;
    explicit TableAsset(std::int32_t recordId) : BaseDatabaseAsset(recordId) {}
};

}  // namespace game
