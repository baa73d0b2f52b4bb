#include "engine/ui/UIPainter.h"

#include "engine/render/Overlay2D.h"
#include "engine/render/Texture.h"

namespace engine::ui {

void UIPainter::Quad(const UIRect& box, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const Color& color,
                     const std::shared_ptr<const Texture>& texture) {
    const float alpha = color.a * _alpha;
    if (box.Empty() || alpha <= 0.0f) {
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
    ++_quads;
}

}  // namespace engine::ui
