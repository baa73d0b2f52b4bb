#include "game/tool/pool/ExplosionPools.h"

#include "engine/core/FieldReader.h"

namespace game {

void ExplosionPools::ReadFields(engine::FieldReader& reader) {
    reader.Read("OriginCount", OriginCount);
}

void ExplosionPools::OnEnable() {
    // Read when the fill ends, so a callback set after the pool woke still runs.
    _pool.Start(OriginCount, [this] {
        if (InitiCallBack) {
            InitiCallBack();
        }
    });
}

}  // namespace game
