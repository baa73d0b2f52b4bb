#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UIRect.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <optional>

namespace engine {
class Overlay2D;
class Texture;
}  // namespace engine

namespace engine::ui {

/// Turns interface boxes (screen pixels, y up) into quads of the renderer's 2D layer (y down),
/// cutting them to the clip box of the enclosing masks and fading them by the enclosing groups.
class UIPainter {
public:
    UIPainter(Overlay2D& overlay, float screenHeight) : _overlay(&overlay), _screenHeight(screenHeight) {}

    [[nodiscard]] const std::optional<UIRect>& Clip() const { return _clip; }
    void SetClip(const std::optional<UIRect>& clip) { _clip = clip; }
    /// Opacity multiplied into every colour (canvas groups).
    [[nodiscard]] float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    /// The turn of the graphic being painted: boxes and polygons given to the painter are upright,
    /// and are drawn turned by `radians` (counterclockwise) about `centre`. 0: upright.
    void SetTurn(glm::vec2 centre, float radians);
    [[nodiscard]] float Turn() const { return _turn; }

    /// A light band over the graphic being painted (the "Flowlight" effect): `box` is the graphic's
    /// upright box; across it the band's centre runs from 0 (left edge) to 1 (right edge), leaning
    /// right by `slant` box widths from bottom to top, `width` box widths wide. A width of 0: none.
    void SetLightBand(const UIRect& box, float centre, float width, float slant);

    /// `uvTopLeft`/`uvBottomRight` address the texture with v down, as the 2D layer does; a null
    /// texture draws plain colour.
    void Quad(const UIRect& box, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const Color& color,
              const std::shared_ptr<const Texture>& texture);
    void Fill(const UIRect& box, const Color& color) { Quad(box, {0, 0}, {1, 1}, color, nullptr); }
    /// Any four corners (screen pixels, y up, in order around; a triangle repeats its last), each
    /// with its uv (v down). A clip box only drops the shape when it lies wholly outside: turned and
    /// cut shapes are not trimmed at mask edges.
    void Corners(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const Color& color,
                 const std::shared_ptr<const Texture>& texture);

    /// Quads handed to the layer so far.
    [[nodiscard]] int QuadCount() const { return _quads; }

private:
    Overlay2D* _overlay;
    float _screenHeight;
    std::optional<UIRect> _clip;
    float _alpha = 1.0f;
    glm::vec2 _turnCentre{0.0f};
    float _turn = 0.0f;
    float _turnCos = 1.0f;
    float _turnSin = 0.0f;
    UIRect _lightBox;
    float _lightCentre = 0.0f;
    float _lightWidth = 0.0f;
    float _lightSlant = 0.0f;

    /// The band's place of an upright point: across the light box, slant folded in.
    [[nodiscard]] float LightPlace(glm::vec2 point) const;
    int _quads = 0;
};

}  // namespace engine::ui
