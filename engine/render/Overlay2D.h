#pragma once

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <array>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

/// One rectangle of the 2D layer, in pixels from the top-left corner of the target. With neither
/// a texture nor a font it is a plain colour; with a font its uvs address the font's atlas.
struct OverlayQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin{0.0f, 0.0f};
    glm::vec2 uvMax{1.0f, 1.0f};
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const Font> font;
    /// A quad of any shape (turned, or a piece of a radial fill): its four corners in pixels, in
    /// order around it, with their uvs; `min`/`max` then bound it and the uv bounds are not used.
    bool hasCorners = false;
    std::array<glm::vec2, 4> corners{};
    std::array<glm::vec2, 4> cornerUvs{};
    /// A light band swept across the quad's own graphic (the "Flowlight" effect): `lightWidth` 0 is
    /// none. `lightAt` holds, per corner (in the order of `corners`, or top-left, top-right,
    /// bottom-right, bottom-left for an upright quad), the corner's place across the graphic with
    /// the band's slant folded in; the band is lit where that place is within `lightWidth` of
    /// `lightCentre`, over the opaque pixels only.
    float lightWidth = 0.0f;
    float lightCentre = 0.0f;
    std::array<float, 4> lightAt{};
};

/// The 2D layer drawn over the 3D picture, in submission order, with alpha blending and no depth.
/// Whoever draws UI fills it every frame; the renderer draws it and then empties it.
class Overlay2D {
public:
    void DrawRect(glm::vec2 topLeft, glm::vec2 size, const Color& color);
    /// `uvMin`/`uvMax` pick part of the texture (0..1, v down); the texture is tinted by `color`.
    void DrawImage(glm::vec2 topLeft, glm::vec2 size, std::shared_ptr<const Texture> texture,
                   const Color& color = Color::White(), glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    /// Four corners in order around the quad (a triangle repeats its last corner), each with its uv;
    /// a null texture draws plain colour.
    void DrawQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                  std::shared_ptr<const Texture> texture, const Color& color = Color::White());
    /// Gives the quad added last a light band (see `OverlayQuad`); nothing when there is none.
    void LightLast(float centre, float width, const std::array<float, 4>& at);
    /// One line of UTF-8 text whose line is `pixelHeight` high, its top-left at `topLeft`.
    void DrawText(glm::vec2 topLeft, std::string_view text, float pixelHeight, const Color& color,
                  std::shared_ptr<const Font> font = Font::Default());

    [[nodiscard]] const std::vector<OverlayQuad>& Quads() const { return _quads; }
    void Clear() { _quads.clear(); }

private:
    std::vector<OverlayQuad> _quads;
};

}  // namespace engine
