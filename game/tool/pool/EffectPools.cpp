/*
 * Reads the copy count that `OnEnable` hands to the pool's `Start`.
 */
#include "game/tool/pool/EffectPools.h"

#include "engine/core/FieldReader.h"

namespace game {

void EffectPools::ReadFields(engine::FieldReader& reader) {
    reader.Read("OriginCount", OriginCount);
}

}  // namespace game
