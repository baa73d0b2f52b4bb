/*
 * Emits the one explicit instantiation that the header's extern template declaration relies on.
 */
#include "game/data/VendingMachine.h"

namespace game {

template class ConfigTable<VendingMachineItem>;

}  // namespace game
