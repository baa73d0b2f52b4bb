#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace game {

/// One board of the finish strip: shows its multiplier and takes its highlight colour whenever the
/// enemy's body tagged "Hip" passes over it. The multiplier is shown only. In colour-blind play a
/// mark of the highlight colour lies on it (`ColourMark`).
class ScoreBoard final : public engine::Component {
public:
    /// Labels the board "X" + `mul` with one decimal and gives its own material `originColor`.
    void Initi(float mul, const engine::Color& originColor, const engine::Color& endColor);

    [[nodiscard]] std::string Label() const;
    [[nodiscard]] engine::Color SurfaceColor() const;
    [[nodiscard]] const engine::Color& EndColor() const { return _endColor; }

    /// Fields: "_text" (the label's text component), "_meshRenderer" (the surface).
    void ReadFields(engine::FieldReader& reader) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Paint(const engine::Color& color);

    engine::Ref<engine::TextMesh> _text;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Color _endColor = engine::Color::White();
};

}  // namespace game
