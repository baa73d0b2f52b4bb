#pragma once

#include "game/data/BasicConfigItem.h"
#include "game/data/ConfigTable.h"

namespace game {

/// The parsed "BasicConfig" table of general parameters.
using BasicConfig = ConfigTable<BasicConfigItem>;

extern template class ConfigTable<BasicConfigItem>;

}  // namespace game
