#include "game/level/ColourVoxelTirgger.h"

#include "engine/core/FieldReader.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/CrowdContact.h"

namespace game {

void ColourVoxelTirgger::ReadFields(engine::FieldReader& reader) {
    reader.Read("_mainColor", _mainColor);
    reader.Read("_shadowColor", _shadowColor);
}

void ColourVoxelTirgger::Initi(const engine::Color& mainColor, const engine::Color& shadowColor) {
    _mainColor = mainColor;
    _shadowColor = shadowColor;
}

void ColourVoxelTirgger::OnTriggerEnter(engine::Collider& other) {
    if (VoxelPlayerMgr* crowd = CrowdOf(other)) {
        crowd->ChangeColor(_mainColor, _shadowColor);
    }
}

}  // namespace game
