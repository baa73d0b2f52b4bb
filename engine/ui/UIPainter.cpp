/*
 * Boxes and four-cornered shapes are faded, turned, clipped and flipped to y down here before they
 * reach the overlay. Opacity, clip, turn and light band are shared state: what was set last
 * applies to each following quad until it is set again, so callers set them before drawing and
 * reset them afterwards. Upright boxes are trimmed together with their uvs, while a box under a
 * turn is passed on to the four-corner path.
 */
#include "engine/ui/UIPainter.h"

#include "engine/render/Overlay2D.h"
#include "engine/render/Texture.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine::ui {

void UIPainter::SetTurn(glm::vec2 centre, float radians) {
    _turnCentre = centre;
    _turn = radians;
    // Kept so that painting many quads under one turn needs the sine and cosine only once.
    _turnCos = std::cos(radians);
    _turnSin = std::sin(radians);
}

void UIPainter::SetLightBand(const UIRect& box, float centre, float width, float slant) {
    _lightBox = box;
    _lightCentre = centre;
    // A box without area would make `LightPlace` divide by zero; width 0 keeps such places from
    // being handed to the overlay.
    _lightWidth = box.Empty() ? 0.0f : width;
    _lightSlant = slant;
}

float UIPainter::LightPlace(glm::vec2 point) const {
    const float u = (point.x - _lightBox.min.x) / _lightBox.Width();
    const float v = (point.y - _lightBox.min.y) / _lightBox.Height();
    // With slant 0.2 the bottom right corner (u 1, v 0) gives 1 and the top right (u 1, v 1) gives
    // 0.8, so a band centred at 0.8 meets the top edge further right than the bottom edge.
    return u - _lightSlant * v;
}

void UIPainter::Corners(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                        const Color& color, const std::shared_ptr<const Texture>& texture) {
    const float alpha = color.a * _alpha;
    if (alpha <= 0.0f) {
        return;
    }
    std::array<glm::vec2, 4> shown = corners;
    // Taken before the corners are turned, because the light box is upright; the band then turns
    // with the graphic.
    const std::array<float, 4> places{LightPlace(corners[0]), LightPlace(corners[1]), LightPlace(corners[2]),
                                      LightPlace(corners[3])};
    UIRect bounds{shown[0], shown[0]};
    for (glm::vec2& corner : shown) {
        if (_turn != 0.0f) {
            const glm::vec2 d = corner - _turnCentre;
            corner = _turnCentre + glm::vec2(d.x * _turnCos - d.y * _turnSin, d.x * _turnSin + d.y * _turnCos);
        }
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    if (_clip && bounds.Intersect(*_clip).Empty()) {
        return;
    }
    for (glm::vec2& corner : shown) {
        // Flipped only after the clip test, since the clip box is y up too. On a screen 960 high,
        // y 900 becomes 60.
        corner.y = _screenHeight - corner.y;
    }
    _overlay->DrawQuad(shown, uvs, texture, {color.r, color.g, color.b, alpha});
    if (_lightWidth > 0.0f) {
        _overlay->LightLast(_lightCentre, _lightWidth, places);
    }
    ++_quads;
}

void UIPainter::Quad(const UIRect& box, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const Color& color,
                     const std::shared_ptr<const Texture>& texture) {
    const float alpha = color.a * _alpha;
    if (box.Empty() || alpha <= 0.0f) {
        return;
    }
    // The colour goes on without the painter's opacity, which `Corners` multiplies in itself;
    // passing the faded one would turn an opacity of 0.5 into 0.25.
    if (_turn != 0.0f) {
        // Top-left, top-right, bottom-right, bottom-left, as the layer's upright quads go round.
        Corners({glm::vec2(box.min.x, box.max.y), box.max, glm::vec2(box.max.x, box.min.y), box.min},
                {uvTopLeft, glm::vec2(uvBottomRight.x, uvTopLeft.y), uvBottomRight,
                 glm::vec2(uvTopLeft.x, uvBottomRight.y)},
                color, texture);
        return;
    }
    UIRect shown = box;
    glm::vec2 uvMin = uvTopLeft;
    glm::vec2 uvMax = uvBottomRight;
    if (_clip) {
        shown = box.Intersect(*_clip);
        if (shown.Empty()) {
            return;
        }
        // The uvs follow the cut edges in proportion; y up on screen is v down in the texture.
        const glm::vec2 size = box.Size();
        // A box from x 0 to 100 cut at 25 gives 0.25, so uvs from 0 to 1 start at 0.25. The size
        // is not zero here, as empty boxes returned above.
        const float left = (shown.min.x - box.min.x) / size.x;
        const float right = (shown.max.x - box.min.x) / size.x;
        const float top = (box.max.y - shown.max.y) / size.y;
        const float bottom = (box.max.y - shown.min.y) / size.y;
        const glm::vec2 uvSpan = uvBottomRight - uvTopLeft;
        uvMin = uvTopLeft + uvSpan * glm::vec2(left, top);
        uvMax = uvTopLeft + uvSpan * glm::vec2(right, bottom);
    }
    const glm::vec2 topLeft(shown.min.x, _screenHeight - shown.max.y);
    const Color tinted{color.r, color.g, color.b, alpha};
    if (texture) {
        _overlay->DrawImage(topLeft, shown.Size(), texture, tinted, uvMin, uvMax);
    } else {
        _overlay->DrawRect(topLeft, shown.Size(), tinted);
    }
    // The places come from the cut corners but are measured across the whole light box, so
    // trimming at a mask does not shift the band.
    if (_lightWidth > 0.0f) {
        _overlay->LightLast(_lightCentre, _lightWidth,
                            {LightPlace({shown.min.x, shown.max.y}), LightPlace(shown.max),
                             LightPlace({shown.max.x, shown.min.y}), LightPlace(shown.min)});
    }
    ++_quads;
}

}  // namespace engine::ui
