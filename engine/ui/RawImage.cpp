/*
 * Draws a texture, or a plain fill without one, over the object's upright rectangle, and can size
 * that rectangle to the chosen part of the texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
    if (!_texture) {
        return;
    }
    RectTransform& rect = Rect();
    // With both anchors on one point the size delta is the full size: a 256x128 texture with a
    // `_uvRect` width of 0.5 and height of 1 gives 128x128.
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
    rect.SetSizeDelta({static_cast<float>(_texture->Width()) * _uvRect.z,
                       static_cast<float>(_texture->Height()) * _uvRect.w});
}

void RawImage::Paint(UIPainter& painter) {
    const UIRect box = Rect().UprightWorldRect();
    if (!_texture) {
        painter.Fill(box, DrawColor());
        return;
    }
    painter.Quad(box, {_uvRect.x, _uvRect.y}, {_uvRect.x + _uvRect.z, _uvRect.y + _uvRect.w}, DrawColor(),
                 _texture);
}

void RawImage::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    std::shared_ptr<Texture> texture;
    reader.Read("texture", texture);
    // A texture set earlier stays when the read yields none.
    if (texture) {
        _texture = std::move(texture);
    }
    reader.Read("uvRect", _uvRect);
}

}  // namespace engine::ui
