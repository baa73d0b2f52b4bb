#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace game {

/// The shapes a colour's mark can take, each drawn with the renderer's built-in meshes.
enum class MarkShape { Triangle, Ring, Circle, Square, Pill, Diamond, Plus, Arrow, Cross, Bar };

/// One colour family's mark: a capital letter and a shape that no other family has.
struct ColourMarkInfo {
    std::string_view Name;
    std::string_view Letter;
    MarkShape Shape;
};

/// A sign for colour-blind play on a paint kettle, a colouring gate or a score board: a swatch of
/// the colour carrying the colour family's letter and shape, so colours are told apart without
/// their hue. Shown only while the player's colour-blind switch is on (it follows the switch every
/// frame); the normal look is untouched while it is off. A few renderers per sign, made once.
class ColourMark final : public engine::Component {
public:
    /// The family of `color` by hue (lightness for greys): red, orange, yellow, green, cyan, blue,
    /// purple, pink, white or black. Colours of one family share a mark.
    [[nodiscard]] static const ColourMarkInfo& MarkOf(const engine::Color& color);

    /// Puts a sign for `color` on `owner`: centred on `localPosition`, `height` world units tall,
    /// standing in the owner's x-y plane facing -z (towards the camera behind the crowd), or lying
    /// face up when `flat`. The sign's object is named "ColourMark".
    static ColourMark& Attach(engine::GameObject& owner, const engine::Color& color,
                              const glm::vec3& localPosition, float height, bool flat);
    /// The mark of `owner`'s sign, or null when it has none.
    [[nodiscard]] static ColourMark* Of(const engine::GameObject& owner);

    /// Shows the mark of `color` (a colour of another family changes letter and shape).
    void SetColor(const engine::Color& color);
    [[nodiscard]] const ColourMarkInfo& Mark() const { return *_info; }
    /// The letter on the sign as drawn.
    [[nodiscard]] std::string_view DrawnLetter() const;
    /// Whether the sign is shown now.
    [[nodiscard]] bool Shown() const;

    void Update() override;

private:
    void Build();
    void BuildShape();

    const ColourMarkInfo* _info = nullptr;
    engine::Color _color = engine::Color::White();
    engine::Ref<engine::GameObject> _sign;
    engine::Ref<engine::GameObject> _shape;
    engine::Ref<engine::MeshRenderer> _plate;
    engine::Ref<engine::TextMesh> _letter;
};

}  // namespace game
