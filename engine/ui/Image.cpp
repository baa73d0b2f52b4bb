/*
 * Turns an image's rectangle into painter calls. `Paint` takes the upright box and the colour,
 * sets the light band if the material has one, and then picks a way to draw: a plain fill without
 * a texture, nine quads for a sliced sprite, a shortened quad for a linear fill, a fan of
 * triangles for a radial one, otherwise a single quad. Boxes have y up while sprite coordinates
 * start at the top, which is why vertical steps pair the box's maximum with the sprite's first
 * row.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIPainter.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace engine::ui {
namespace {

/// The largest box of the sprite's proportions centred in `box`.
UIRect FitAspect(const UIRect& box, glm::vec2 spriteSize) {
    // Without an area there are no proportions to keep, and the division below would be by zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || box.Empty()) {
        return box;
    }
    // The smaller ratio makes both sides fit: a 100 x 50 sprite in a 200 x 200 box gives min(2, 4)
    // = 2, so 200 x 100 in the middle.
    const float scale = std::min(box.Width() / spriteSize.x, box.Height() / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    const glm::vec2 min = box.Center() - size * 0.5f;
    return {min, min + size};
}

/// Where a ray from `from` at `angle` (radians) leaves `box` (`from` lies in it or on its edge).
glm::vec2 RayExit(const UIRect& box, glm::vec2 from, float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    // Rays along an edge stay exactly on it.
    if (std::abs(d.x) < 1e-5f) {
        d.x = 0.0f;
    }
    if (std::abs(d.y) < 1e-5f) {
        d.y = 0.0f;
    }
    // Becomes the distance to the nearest side the ray heads for. An axis without movement sets no
    // limit, and as the direction has length 1, at least one axis does.
    float t = std::numeric_limits<float>::max();
    if (d.x > 0.0f) {
        t = std::min(t, (box.max.x - from.x) / d.x);
    } else if (d.x < 0.0f) {
        t = std::min(t, (box.min.x - from.x) / d.x);
    }
    if (d.y > 0.0f) {
        t = std::min(t, (box.max.y - from.y) / d.y);
    } else if (d.y < 0.0f) {
        t = std::min(t, (box.min.y - from.y) / d.y);
    }
    // Rounding can leave `from` a hair outside the box and make the distance negative; the ray
    // then ends where it starts.
    return from + d * std::max(t, 0.0f);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!_sprite) {
        return;
    }
    RectTransform& rect = Rect();
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());  // pinned, so the size is the sprite's
    rect.SetSizeDelta(_sprite->Size());
}

void Image::Paint(UIPainter& painter) {
    RectTransform& rect = Rect();
    UIRect box = rect.UprightWorldRect();
    const Color color = DrawColor();
    if (const auto& material = GetMaterial(); material && material->HasFloat("_XOffset")) {
        // "_XOffset" runs 0 to 1.08 while the band crosses from before the left edge to past the
        // right one, slant included.
        const float width = std::max(material->GetFloat("_Width", 0.25f), 0.01f);
        const float slant = material->GetFloat("_Slant", 0.0f);
        const float travel = material->GetFloat("_XOffset") / 1.08f;
        // The band's place is a fraction of the box width. With width 0.25 and slant 0.2 it runs
        // from -0.45 at offset 0 to 1.25 at offset 1.08.
        painter.SetLightBand(box, -slant - width + travel * (1.0f + slant + 2.0f * width), width * 0.5f, slant);
    }
    const float localWidth = rect.Size().x;
    // Screen pixels per local unit, measured on the width and used for both directions when
    // slicing; 1 for a rectangle without width, which would divide by zero.
    const float unitsToPixels = localWidth > 0 ? box.Width() / localWidth : 1.0f;
    const bool radial = _type == ImageType::Filled && (_fillMethod == FillMethod::Radial90 ||
                                                       _fillMethod == FillMethod::Radial180 ||
                                                       _fillMethod == FillMethod::Radial360);
    if (!_sprite || !_sprite->GetTexture()) {
        if (radial) {
            PaintRadial(painter, box, {0, 0}, {1, 1}, color, nullptr);
            return;
        }
        if (_type == ImageType::Filled) {
            const glm::vec2 size = box.Size();
            // Origin 0 keeps the left or bottom edge and moves the opposite one; any other origin
            // does the reverse. A box 200 wide at amount 0.25 keeps 50.
            if (_fillMethod == FillMethod::Horizontal && _fillOrigin == 0) {
                box.max.x = box.min.x + size.x * _fillAmount;
            } else if (_fillMethod == FillMethod::Horizontal) {
                box.min.x = box.max.x - size.x * _fillAmount;
            } else if (_fillOrigin == 0) {
                box.max.y = box.min.y + size.y * _fillAmount;
            } else {
                box.min.y = box.max.y - size.y * _fillAmount;
            }
        }
        painter.Fill(box, color);
        return;
    }
    const auto& texture = _sprite->GetTexture();
    const glm::vec2 spriteSize = _sprite->Size();
    switch (_type) {
        // Aspect is not preserved here: the middle cells stretch to fill whatever box there is.
        case ImageType::Sliced:
            PaintSliced(painter, box, color, unitsToPixels);
            return;
        case ImageType::Filled: {
            // Fitted before the cut, so the fill amount is a share of the visible sprite and not
            // of the whole box.
            if (_preserveAspect) {
                box = FitAspect(box, spriteSize);
            }
            glm::vec2 uvTopLeft = _sprite->Uv({0, 0});
            glm::vec2 uvBottomRight = _sprite->Uv(spriteSize);
            if (radial) {
                PaintRadial(painter, box, uvTopLeft, uvBottomRight, color, texture);
                return;
            }
            const glm::vec2 size = box.Size();
            if (_fillMethod == FillMethod::Horizontal) {
                // The texture range is cut by the same share as the box, so the picture is
                // uncovered piece by piece instead of being squeezed.
                const float uvWidth = uvBottomRight.x - uvTopLeft.x;
                if (_fillOrigin == 0) {
                    box.max.x = box.min.x + size.x * _fillAmount;
                    uvBottomRight.x = uvTopLeft.x + uvWidth * _fillAmount;
                } else {
                    box.min.x = box.max.x - size.x * _fillAmount;
                    uvTopLeft.x = uvBottomRight.x - uvWidth * _fillAmount;
                }
            } else {
                const float uvHeight = uvBottomRight.y - uvTopLeft.y;
                if (_fillOrigin == 0) {
                    box.max.y = box.min.y + size.y * _fillAmount;
                    // Filling from the bottom keeps the sprite's lower part, so its top coordinate
                    // moves: with 0 at the top and 1 at the bottom, amount 0.25 gives 0.75.
                    uvTopLeft.y = uvBottomRight.y - uvHeight * _fillAmount;
                } else {
                    box.min.y = box.max.y - size.y * _fillAmount;
                    uvBottomRight.y = uvTopLeft.y + uvHeight * _fillAmount;
                }
            }
            painter.Quad(box, uvTopLeft, uvBottomRight, color, texture);
            return;
        }
        case ImageType::Simple:
            break;
    }
    if (_preserveAspect) {
        box = FitAspect(box, spriteSize);
    }
    painter.Quad(box, _sprite->Uv({0, 0}), _sprite->Uv(spriteSize), color, texture);
}

// Cuts both the box and the sprite at the borders into three columns and three rows. Corners keep
// their proportion to the sprite's, edges stretch one way and the middle both ways. Needs a sprite
// with a texture, which `Paint` has checked.
void Image::PaintSliced(UIPainter& painter, const UIRect& box, const Color& color, float unitsToPixels) {
    const glm::vec4 border = _sprite->Border();  // left, bottom, right, top in sprite pixels
    const glm::vec2 spriteSize = _sprite->Size();
    // Borders on screen; shrunk together when the box is too small for both.
    float left = border.x * unitsToPixels;
    float right = border.z * unitsToPixels;
    float bottom = border.y * unitsToPixels;
    float top = border.w * unitsToPixels;
    // Two borders of 30 pixels in a box 40 wide shrink by 2/3 to 20 each, so the middle column
    // gets no width instead of a negative one.
    if (left + right > box.Width() && left + right > 0) {
        const float k = box.Width() / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > box.Height() && top + bottom > 0) {
        const float k = box.Height() / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {box.min.x, box.min.x + left, box.max.x - right, box.max.x};
    const float ys[4] = {box.max.y, box.max.y - top, box.min.y + bottom, box.min.y};  // top to bottom
    // In sprite pixels and untouched by the shrinking above: the texture is still cut at its own
    // borders when those on screen are smaller.
    const float us[4] = {0.0f, border.x, spriteSize.x - border.z, spriteSize.x};
    const float vs[4] = {0.0f, border.w, spriteSize.y - border.y, spriteSize.y};  // from the top
    const auto& texture = _sprite->GetTexture();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // `ys` falls from top to bottom, so the next entry is the cell's lower edge.
            const UIRect cell{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            painter.Quad(cell, _sprite->Uv({us[column], vs[row]}), _sprite->Uv({us[column + 1], vs[row + 1]}),
                         color, texture);
        }
    }
}

// Angles are in radians, counterclockwise from the x axis with y up. The origin and the method
// give the fan's centre, its full angle and the angle where a clockwise fill starts; the rim
// points are then gathered and joined to the centre as triangles.
void Image::PaintRadial(UIPainter& painter, const UIRect& box, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                        const Color& color, const std::shared_ptr<const Texture>& texture) const {
    // Nothing to show, and an empty box would divide by zero in `uv`.
    if (_fillAmount <= 0.0f || box.Empty()) {
        return;
    }
    constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
    const int origin = std::clamp(_fillOrigin, 0, 3);
    // Clockwise from the bottom left, the order in which `_fillOrigin` counts them for radial 90.
    const glm::vec2 corners[4] = {box.min, {box.min.x, box.max.y}, box.max, {box.max.x, box.min.y}};
    glm::vec2 centre = box.Center();
    float total = 4.0f * kQuarter;
    float start = 0.0f;  // the clockwise sweep's first angle
    switch (_fillMethod) {
        case FillMethod::Radial90:
            centre = corners[origin];
            total = kQuarter;
            // Origin 0, the bottom left, starts at 90 degrees and turns down to 0, which stays
            // inside the box; each further corner starts a quarter turn lower.
            start = kQuarter * static_cast<float>(1 - origin);
            break;
        case FillMethod::Radial180: {
            // Bottom, left, top, right. From the bottom edge the clockwise sweep starts at 180
            // degrees and passes over the top to 0.
            const glm::vec2 edges[4] = {{centre.x, box.min.y}, {box.min.x, centre.y}, {centre.x, box.max.y},
                                        {box.max.x, centre.y}};
            centre = edges[origin];
            total = 2.0f * kQuarter;
            start = kQuarter * static_cast<float>(2 - origin);
            break;
        }
        default:
            // Here the origins count the other way round: bottom (-90 degrees), right, top, left.
            start = kQuarter * static_cast<float>(origin - 1);
            break;
    }
    const float sweep = total * _fillAmount;
    // Counterclockwise runs the other way: from the far end of radial 90 and 180, from the same
    // edge for radial 360. Either way the filled arc is [from, from + sweep] turning counterclockwise.
    float from = start - sweep;
    // Radial 90 from the bottom left at amount 0.5 sweeps 45 degrees: clockwise the arc is 45 to
    // 90 degrees, counterclockwise it is 0 to 45.
    if (!_fillClockwise) {
        from = _fillMethod == FillMethod::Radial360 ? start : start - total;
    }
    // The filled shape is a fan about the centre: the arc's first edge point, the box corners
    // inside the arc in order, the arc's last edge point.
    std::vector<std::pair<float, glm::vec2>> rim;
    // Rim angles are measured from `from`, so this point is 0 and the last one equals `sweep`.
    rim.emplace_back(0.0f, RayExit(box, centre, from));
    constexpr float kTurn = 4.0f * kQuarter;
    for (const glm::vec2& corner : corners) {
        const glm::vec2 d = corner - centre;
        // For radial 90 one corner is the centre itself; it has no direction and adds nothing to
        // the rim.
        if (glm::dot(d, d) < 1e-6f) {
            continue;
        }
        float at = std::atan2(d.y, d.x) - from;
        // Brings the difference into one positive turn, as `atan2` ends at half a turn either way:
        // -315 degrees becomes 45.
        at -= kTurn * std::floor(at / kTurn);
        // Strict on both sides, since a corner right at an end of the arc is already there as the
        // first or last point.
        if (at > 0.0f && at < sweep) {
            rim.emplace_back(at, corner);
        }
    }
    rim.emplace_back(sweep, RayExit(box, centre, from + sweep));
    // The corners came in box order, not in the order the arc meets them. The two end points stay
    // out of the sort and keep their places.
    std::sort(rim.begin() + 1, rim.end() - 1, [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto uv = [&](glm::vec2 point) {
        const float u = (point.x - box.min.x) / box.Width();
        const float v = (box.max.y - point.y) / box.Height();
        return glm::vec2(uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * u,
                         uvTopLeft.y + (uvBottomRight.y - uvTopLeft.y) * v);
    };
    // Clockwise round the layer's y-down picture is counterclockwise here: the triangle order
    // does not matter to a 2D layer without culling.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        const glm::vec2 a = rim[i].second;
        const glm::vec2 b = rim[i + 1].second;
        // The last point is given twice, which folds the four-cornered shape into a triangle. A
        // full radial 90 on a square has three rim points and so two triangles, which together
        // cover the box.
        painter.Corners({centre, a, b, b}, {uv(centre), uv(a), uv(b), uv(b)}, color, texture);
    }
}

void Image::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("sprite", _sprite);
    reader.Read("type", _type);
    reader.Read("fillMethod", _fillMethod);
    reader.Read("fillOrigin", _fillOrigin);
    reader.Read("fillClockwise", _fillClockwise);
    reader.Read("fillAmount", _fillAmount);
    // The reader writes the member directly, past `SetFillAmount`, so the range is enforced again
    // here.
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
    reader.Read("preserveAspect", _preserveAspect);
}

}  // namespace engine::ui
