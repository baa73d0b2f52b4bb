#include "game/level/ScoreBoard.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/ColourMark.h"

#include <fmt/format.h>

namespace game {

void ScoreBoard::ReadFields(engine::FieldReader& reader) {
    reader.Read("_text", _text);
    reader.Read("_meshRenderer", _meshRenderer);
}

void ScoreBoard::Initi(float mul, const engine::Color& originColor, const engine::Color& endColor) {
    if (auto* text = _text.Get()) {
        text->SetText(fmt::format("X{:.1f}", mul));
    }
    Paint(originColor);
    _endColor = endColor;
    // The highlight colour tells the board's group: in colour-blind play its mark says the same,
    // lying on the board's near end in front of the label. A pooled board is labelled again.
    if (ColourMark* mark = ColourMark::Of(GetGameObject())) {
        mark->SetColor(endColor);
    } else {
        ColourMark::Attach(GetGameObject(), endColor, {0.0f, 0.16f, -3.3f}, 1.6f, true);
    }
}

std::string ScoreBoard::Label() const {
    const auto* text = _text.Get();
    return text != nullptr ? text->Text() : std::string();
}

engine::Color ScoreBoard::SurfaceColor() const {
    auto* renderer = _meshRenderer.Get();
    return renderer != nullptr ? renderer->GetMaterial().MainColor() : engine::Color::White();
}

void ScoreBoard::Paint(const engine::Color& color) {
    auto* renderer = _meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    engine::Material& material = renderer->GetMaterial();
    material.SetMainColor(color);
    // A toon surface keeps its two tones apart: the shade is the same colour, darker.
    if (material.HasColor("_SColor")) {
        material.SetColor("_SColor",
                          engine::Color{color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a});
    }
}

void ScoreBoard::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().CompareTag("Hip")) {
        Paint(_endColor);
    }
}

}  // namespace game
