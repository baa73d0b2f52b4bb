/*
 * Holds a text with its look and turns it into glyph quads on demand. Setters that affect the
 * layout only mark it dirty; Quads does the work at the next call and keeps the result. Enabling
 * lists the object in its world's RenderScene, and disabling or destruction takes it out.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/FieldReader.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace engine {

void TextMesh::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void TextMesh::SetAlignment(TextAlignment alignment) {
    _alignment = alignment;
    _dirty = true;
}

const std::shared_ptr<Font>& TextMesh::GetFont() {
    if (!_font) {
        _font = Font::Default();
    }
    return _font;
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    _dirty = true;
}

const std::vector<GlyphQuad>& TextMesh::Quads() {
    if (!_dirty) {
        return _quads;
    }
    // Cleared before the font check, so with no font the empty list stands until the next change.
    _dirty = false;
    _quads.clear();
    const auto& font = GetFont();
    if (!font) {
        return _quads;
    }
    std::vector<float> widths;
    _quads = font->Layout(_text, &widths);
    // Centre the block from the first line's capital tops to the last line's baseline on the origin.
    const float capHeight = font->CapHeight();
    // Line units, y up: 3 lines with capitals 0.7 high give 0.5 * (3 - 1 - 0.7) = 0.65, so the
    // capitals reach 1.35 and the last baseline lies at -1.35.
    const float firstBaseline = 0.5f * (static_cast<float>(widths.size()) - 1.0f - capHeight);
    for (auto& quad : _quads) {
        const float width = widths[static_cast<std::size_t>(quad.line)];
        const float shift = _alignment == TextAlignment::Left     ? 0.0f
                            : _alignment == TextAlignment::Center ? -0.5f * width
                                                                  : -width;
        quad.min += glm::vec2(shift, firstBaseline);
        quad.max += glm::vec2(shift, firstBaseline);
    }
    return _quads;
}

void TextMesh::SetOutline(const Color& color, float width) {
    _outlineColor = color;
    // Wider than a third of a line the copies no longer join into one rim.
    _outlineWidth = std::clamp(width, 0.0f, 0.3f);
}

void TextMesh::ReadFields(FieldReader& reader) {
    // Read into a local and passed through the setter, so that a loaded text marks the layout
    // dirty just as a set one does; the outline goes the same way to get its clamp.
    std::string text = _text;
    reader.Read("text", text);
    SetText(std::move(text));
    reader.Read("color", _color);
    reader.Read("size", _size);
    reader.Read("billboard", _billboard);
    reader.Read("onTop", _onTop);
    Color outlineColor = _outlineColor;
    float outlineWidth = _outlineWidth;
    reader.Read("outlineColor", outlineColor);
    reader.Read("outlineWidth", outlineWidth);
    SetOutline(outlineColor, outlineWidth);
    TextAlignment alignment = _alignment;
    reader.Read("alignment", alignment);
    SetAlignment(alignment);
    std::shared_ptr<Font> font;
    reader.Read("font", font);
    // A null font leaves the present one in place.
    if (font) {
        SetFont(std::move(font));
    }
}

void TextMesh::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void TextMesh::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
TextMesh::~TextMesh() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
