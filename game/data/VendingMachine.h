#pragma once

#include "game/data/ConfigTable.h"
#include "game/data/VendingMachineItem.h"

namespace game {

/// The parsed "VendingMachine" table: the skin catalogue.
using VendingMachine = ConfigTable<VendingMachineItem>;

extern template class ConfigTable<VendingMachineItem>;

}  // namespace game
