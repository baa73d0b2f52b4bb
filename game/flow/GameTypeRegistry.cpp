/*
 * Builds the registry on the first call, so registrations made during static initialisation find
 * it constructed.
 */
#include "game/flow/GameTypeRegistry.h"

namespace game {

engine::TypeRegistry& GameTypeRegistry() {
    static engine::TypeRegistry registry;
    return registry;
}

}  // namespace game
