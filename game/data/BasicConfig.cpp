/*
 * Holds the single explicit instantiation that the header's extern template declaration relies on
 * at link time.
 */
#include "game/data/BasicConfig.h"

namespace game {

template class ConfigTable<BasicConfigItem>;

}  // namespace game
