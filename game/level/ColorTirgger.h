#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class ColourVoxelTirgger;
class PaintKettleTrigger;

/// A colour zone: three paint kettles whose pair, when hit, goes to the zone's two sprays (main colour)
/// and its two colouring gates (both colours).
class ColorTirgger final : public engine::Component {
public:
    /// Fields: "_particleSystem1", "_particleSystem2", "_paintKettleTrigger1" .. "3",
    /// "_colourVoxelTirgger1", "_colourVoxelTirgger2".
    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::ParticleEmitter> _particleSystem1;
    engine::Ref<engine::ParticleEmitter> _particleSystem2;
    engine::Ref<PaintKettleTrigger> _paintKettleTrigger1;
    engine::Ref<PaintKettleTrigger> _paintKettleTrigger2;
    engine::Ref<PaintKettleTrigger> _paintKettleTrigger3;
    engine::Ref<ColourVoxelTirgger> _colourVoxelTirgger1;
    engine::Ref<ColourVoxelTirgger> _colourVoxelTirgger2;
};

}  // namespace game
