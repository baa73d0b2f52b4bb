#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

/// A colouring gate: paints the whole crowd with its pair on every entry. The pair comes from the
/// scene until a paint kettle of its zone is hit. Its colour mark, over the gate, shows the pair it
/// paints now.
class ColourVoxelTirgger final : public engine::Component {
public:
    void Initi(const engine::Color& mainColor, const engine::Color& shadowColor);
    [[nodiscard]] const engine::Color& MainColor() const { return _mainColor; }
    [[nodiscard]] const engine::Color& ShadowColor() const { return _shadowColor; }

    /// Fields: "_mainColor", "_shadowColor".
    void ReadFields(engine::FieldReader& reader) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Color _mainColor = engine::Color::White();
    engine::Color _shadowColor = engine::Color::White();
};

}  // namespace game
