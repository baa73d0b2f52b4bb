/*
 * Collects one frame's 2D drawing as a flat list of quads, whose order is the drawing order.
 * Rectangles, images, free-form quads and text glyphs all become the same record, told apart by
 * which of texture and font is set. LightLast edits the newest record, so it has to follow
 * directly after the draw call it is meant for.
 */
#include "engine/render/Overlay2D.h"

#include <glm/common.hpp>

namespace engine {

void Overlay2D::DrawRect(glm::vec2 topLeft, glm::vec2 size, const Color& color) {
    _quads.push_back({topLeft, topLeft + size, {0, 0}, {1, 1}, color, nullptr, nullptr});
}

void Overlay2D::DrawImage(glm::vec2 topLeft, glm::vec2 size, std::shared_ptr<const Texture> texture,
                          const Color& color, glm::vec2 uvMin, glm::vec2 uvMax) {
    _quads.push_back({topLeft, topLeft + size, uvMin, uvMax, color, std::move(texture), nullptr});
}

void Overlay2D::DrawQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                         std::shared_ptr<const Texture> texture, const Color& color) {
    // Both bounds start at the first corner, not at zero, which would stretch them to the screen
    // origin.
    OverlayQuad quad{corners[0], corners[0], {0, 0}, {1, 1}, color, std::move(texture), nullptr};
    for (const glm::vec2& corner : corners) {
        quad.min = glm::min(quad.min, corner);
        quad.max = glm::max(quad.max, corner);
    }
    quad.hasCorners = true;
    quad.corners = corners;
    quad.cornerUvs = uvs;
    _quads.push_back(std::move(quad));
}

void Overlay2D::LightLast(float centre, float width, const std::array<float, 4>& at) {
    if (_quads.empty()) {
        return;
    }
    OverlayQuad& quad = _quads.back();
    quad.lightCentre = centre;
    quad.lightWidth = width;
    quad.lightAt = at;
}

void Overlay2D::DrawText(glm::vec2 topLeft, std::string_view text, float pixelHeight, const Color& color,
                         std::shared_ptr<const Font> font) {
    if (!font) {
        return;
    }
    // Glyphs come y-up from the first baseline; the layer is y-down from the line's top.
    const float baseline = topLeft.y + font->Ascent() * pixelHeight;
    for (const auto& glyph : font->Layout(text)) {
        // Subtracting from the baseline flips y, so the glyph's top gives the smaller value: with
        // a baseline of 116 and a height of 20, a glyph from -0.2 to 0.7 spans 102 to 120.
        const glm::vec2 min(topLeft.x + glyph.min.x * pixelHeight, baseline - glyph.max.y * pixelHeight);
        const glm::vec2 max(topLeft.x + glyph.max.x * pixelHeight, baseline - glyph.min.y * pixelHeight);
        _quads.push_back({min, max, glyph.uvMin, glyph.uvMax, color, nullptr, font});
    }
}

}  // namespace engine
