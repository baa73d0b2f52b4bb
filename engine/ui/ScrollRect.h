#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

/// How far content may be dragged past its viewport's edges.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

/// A scroll view: dragging moves `Content` (a child of `Viewport`, by default this object) along the
/// allowed axes. Elastic content springs back inside the viewport after a drag (`Elasticity`
/// seconds, roughly); clamped content never leaves it. With inertia the content glides on after a
/// release, slowing by `DecelerationRate` per second. Put a `RectMask2D` on the viewport to cut the
/// content to it. `OnValueChanged` follows every move with the normalized position.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    [[nodiscard]] RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = Ref<RectTransform>(content); }
    [[nodiscard]] RectTransform& Viewport();
    void SetViewport(RectTransform* viewport) { _viewport = Ref<RectTransform>(viewport); }
    void SetAxes(bool horizontal, bool vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    void SetMovementType(MovementType type) { _movementType = type; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    [[nodiscard]] glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    [[nodiscard]] bool IsDragging() const { return _dragging; }

    /// 0 when the content's bottom (left) edge is at the viewport's, 1 at the top (right); 1 also when
    /// the content is no larger than the viewport.
    [[nodiscard]] float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);
    [[nodiscard]] float HorizontalNormalizedPosition();
    [[nodiscard]] UIEvent<glm::vec2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void ReadFields(FieldReader& reader) override;

private:
    /// How far the content must move (its parent's units) to sit inside the viewport.
    [[nodiscard]] glm::vec2 CalculateOffset(glm::vec2 delta);
    void SetContentPosition(glm::vec2 position);
    [[nodiscard]] float UnitsPerPixel();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    glm::vec2 _velocity{0.0f};
    UIEvent<glm::vec2> _onValueChanged;
};

}  // namespace engine::ui
