/*
 * Joins a colour zone's parts once, in Start: the sprays begin red, and the kettles are handed one
 * callback that recolours sprays and gates. ReadFields has to fill the handles before Start, since
 * the callback copies them then and would not see later changes.
 */
#include "game/level/ColorTirgger.h"

#include "engine/core/FieldReader.h"
#include "engine/render/ParticleEmitter.h"
#include "game/level/ColourVoxelTirgger.h"
#include "game/level/PaintKettleTrigger.h"

namespace game {

void ColorTirgger::ReadFields(engine::FieldReader& reader) {
    reader.Read("_particleSystem1", _particleSystem1);
    reader.Read("_particleSystem2", _particleSystem2);
    reader.Read("_paintKettleTrigger1", _paintKettleTrigger1);
    reader.Read("_paintKettleTrigger2", _paintKettleTrigger2);
    reader.Read("_paintKettleTrigger3", _paintKettleTrigger3);
    reader.Read("_colourVoxelTirgger1", _colourVoxelTirgger1);
    reader.Read("_colourVoxelTirgger2", _colourVoxelTirgger2);
}

void ColorTirgger::Start() {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // An unset handle gives null and is skipped, so a zone may have fewer parts.
    for (auto* spray : {_particleSystem1.Get(), _particleSystem2.Get()}) {
        if (spray != nullptr) {
            spray->SetStartColor(red);
        }
    }
    // The handles read empty once the level goes, so a late hit never reaches a destroyed part.
    auto onPick = [spray1 = _particleSystem1, spray2 = _particleSystem2, gate1 = _colourVoxelTirgger1,
                   gate2 = _colourVoxelTirgger2](const engine::Color& main, const engine::Color& shadow) {
        for (auto* spray : {spray1.Get(), spray2.Get()}) {
            if (spray != nullptr) {
                spray->SetStartColor(main);
            }
        }
        for (auto* gate : {gate1.Get(), gate2.Get()}) {
            if (gate != nullptr) {
                // A gate only stores the pair for later entries; no crowd is painted at this
                // point.
                gate->Initi(main, shadow);
            }
        }
    };
    for (auto* kettle :
         {_paintKettleTrigger1.Get(), _paintKettleTrigger2.Get(), _paintKettleTrigger3.Get()}) {
        if (kettle != nullptr) {
            // The callback holds copies of the handles and not this component, so it does not
            // depend on the zone's lifetime.
            kettle->Initi(onPick);
        }
    }
}

}  // namespace game
