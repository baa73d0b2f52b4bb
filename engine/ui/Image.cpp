#include "engine/ui/Image.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// The largest box of the sprite's proportions centred in `box`.
UIRect FitAspect(const UIRect& box, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || box.Empty()) {
        return box;
    }
    const float scale = std::min(box.Width() / spriteSize.x, box.Height() / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    const glm::vec2 min = box.Center() - size * 0.5f;
    return {min, min + size};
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
    UIRect box = rect.WorldRect();
    const Color color = DrawColor();
    const float localWidth = rect.Size().x;
    const float unitsToPixels = localWidth > 0 ? box.Width() / localWidth : 1.0f;
    if (!_sprite || !_sprite->GetTexture()) {
        if (_type == ImageType::Filled) {
            const glm::vec2 size = box.Size();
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
        case ImageType::Sliced:
            PaintSliced(painter, box, color, unitsToPixels);
            return;
        case ImageType::Filled: {
            if (_preserveAspect) {
                box = FitAspect(box, spriteSize);
            }
            glm::vec2 uvTopLeft = _sprite->Uv({0, 0});
            glm::vec2 uvBottomRight = _sprite->Uv(spriteSize);
            const glm::vec2 size = box.Size();
            if (_fillMethod == FillMethod::Horizontal) {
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

void Image::PaintSliced(UIPainter& painter, const UIRect& box, const Color& color, float unitsToPixels) {
    const glm::vec4 border = _sprite->Border();  // left, bottom, right, top in sprite pixels
    const glm::vec2 spriteSize = _sprite->Size();
    // Borders on screen; shrunk together when the box is too small for both.
    float left = border.x * unitsToPixels;
    float right = border.z * unitsToPixels;
    float bottom = border.y * unitsToPixels;
    float top = border.w * unitsToPixels;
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
    const float us[4] = {0.0f, border.x, spriteSize.x - border.z, spriteSize.x};
    const float vs[4] = {0.0f, border.w, spriteSize.y - border.y, spriteSize.y};  // from the top
    const auto& texture = _sprite->GetTexture();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UIRect cell{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            painter.Quad(cell, _sprite->Uv({us[column], vs[row]}), _sprite->Uv({us[column + 1], vs[row + 1]}),
                         color, texture);
        }
    }
}

void Image::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("sprite", _sprite);
    reader.Read("type", _type);
    reader.Read("fillMethod", _fillMethod);
    reader.Read("fillOrigin", _fillOrigin);
    reader.Read("fillAmount", _fillAmount);
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
    reader.Read("preserveAspect", _preserveAspect);
}

}  // namespace engine::ui
