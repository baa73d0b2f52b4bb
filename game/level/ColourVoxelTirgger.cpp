/*
 * Keeps one colour pair, from the scene or the latest Initi call, and paints a crowd with it on
 * entry, while the sign over the gate follows the main colour.
 */
#include "game/level/ColourVoxelTirgger.h"

#include "engine/core/FieldReader.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/ColourMark.h"
#include "game/level/CrowdContact.h"

namespace game {

void ColourVoxelTirgger::ReadFields(engine::FieldReader& reader) {
    reader.Read("_mainColor", _mainColor);
    reader.Read("_shadowColor", _shadowColor);
}

void ColourVoxelTirgger::Initi(const engine::Color& mainColor, const engine::Color& shadowColor) {
    _mainColor = mainColor;
    _shadowColor = shadowColor;
    // Before Start there is no sign yet; storing the colour is enough then, as Start attaches the
    // sign with it.
    if (ColourMark* mark = ColourMark::Of(GetGameObject())) {
        mark->SetColor(_mainColor);
    }
}

void ColourVoxelTirgger::Start() {
    // Above the gate's top bar.
    ColourMark::Attach(GetGameObject(), _mainColor, {0.0f, 5.3f, 0.0f}, 1.5f, false);
}

void ColourVoxelTirgger::OnTriggerEnter(engine::Collider& other) {
    if (VoxelPlayerMgr* crowd = CrowdOf(other)) {
        crowd->ChangeColor(_mainColor, _shadowColor);
    }
}

}  // namespace game
