#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// Text drawn in the world in its object's x-y plane, read from the object's back (-z side), the
/// way a camera looking along +z sees it; the block is centred vertically on the object.
class TextMesh final : public Component {
public:
    [[nodiscard]] const std::string& Text() const { return _text; }
    /// UTF-8; "\n" breaks lines.
    void SetText(std::string text);
    [[nodiscard]] const Color& TextColor() const { return _color; }
    void SetTextColor(const Color& color) { _color = color; }
    /// World units per line (before the object's scale).
    [[nodiscard]] float Size() const { return _size; }
    void SetSize(float size) { _size = size; }
    [[nodiscard]] TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    /// The font; `Font::Default()` unless set.
    [[nodiscard]] const std::shared_ptr<Font>& GetFont();
    void SetFont(std::shared_ptr<Font> font);
    /// Turned to face the camera (its plane parallel to the picture, upright with the camera) instead
    /// of lying in its object's x-y plane; the object's position and scale still apply.
    [[nodiscard]] bool Billboard() const { return _billboard; }
    void SetBillboard(bool billboard) { _billboard = billboard; }
    /// Drawn after everything else with no depth test: never hidden by what stands in front.
    [[nodiscard]] bool OnTop() const { return _onTop; }
    void SetOnTop(bool onTop) { _onTop = onTop; }
    /// A rim round every glyph, so that light text reads over a light background; none while its
    /// alpha is 0. `OutlineWidth` is in line units (a tenth of a line is bold).
    [[nodiscard]] const Color& OutlineColor() const { return _outlineColor; }
    [[nodiscard]] float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(const Color& color, float width);

    /// Glyphs in the object's plane in line units (x right, y up, the block centred), laid out again
    /// only after a change.
    [[nodiscard]] const std::vector<GlyphQuad>& Quads();

    /// Fields: "text", "color", "size", "alignment" (0 left, 1 centre, 2 right), "font" ({"resource"}),
    /// "billboard", "onTop" (bools), "outlineColor", "outlineWidth".
    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    ~TextMesh() override;

private:
    friend class RenderScene;

    std::string _text;
    Color _color = Color::White();
    float _size = 1.0f;
    TextAlignment _alignment = TextAlignment::Center;
    std::shared_ptr<Font> _font;
    std::vector<GlyphQuad> _quads;
    bool _dirty = true;
    bool _billboard = false;
    bool _onTop = false;
    Color _outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _outlineWidth = 0.0f;
    int _sceneIndex = -1;
};

}  // namespace engine
