/*
 * Holds what drawn elements share: a colour multiplied by a tint, and access to a rectangle that
 * is added when missing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Graphic::DrawColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform& Graphic::Rect() {
    // Looked up once and then kept as a plain pointer, so the rectangle component has to stay on
    // the object as long as the graphic is used.
    if (_rect == nullptr) {
        _rect = GetGameObject().GetComponent<RectTransform>();
        if (_rect == nullptr) {
            _rect = &GetGameObject().AddComponent<RectTransform>();
        }
    }
    return *_rect;
}

void Graphic::ReadFields(FieldReader& reader) {
    reader.Read("color", _color);
    reader.Read("raycastTarget", _raycastTarget);
}

void Graphic::Awake() {
    (void)Rect();
}

}  // namespace engine::ui
