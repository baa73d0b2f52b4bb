/*
 * Reads the pre-fill count; at 0 the pool makes no free lists.
 */
#include "game/tool/pool/ObjPools.h"

#include "engine/core/FieldReader.h"

namespace game {

void ObjPools::ReadFields(engine::FieldReader& reader) {
    reader.Read("OriginCount", OriginCount);
}

}  // namespace game
