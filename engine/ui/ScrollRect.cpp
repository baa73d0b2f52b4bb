/*
 * Moves a content rectangle inside a viewport from drags, inertia and an elastic spring. A drag
 * records its start, OnDrag places the content relative to that start, and LateUpdate measures the
 * speed while dragging and glides or springs once the drag has ended. Edges are compared in screen
 * pixels through WorldRect, while positions and velocity are in the content's units, with
 * UnitsPerPixel converting between them. Moves go through SetContentPosition, which locks disabled
 * axes and raises the event.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// The rubber band: the further past the edge, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows towards `viewSize` without reaching it. With a view of 200, an overshoot of 100 gives
    // (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

}  // namespace

// Resolved on first use and then kept. An object without a rectangle gets one added, so the
// reference returned is valid even when nothing was assigned.
RectTransform& ScrollRect::Viewport() {
    if (!_viewport) {
        auto* rect = GetGameObject().GetComponent<RectTransform>();
        _viewport =
            Ref<RectTransform>(rect != nullptr ? rect : &GetGameObject().AddComponent<RectTransform>());
    }
    return *_viewport;
}

// A view 300 units tall that covers 600 pixels gives 0.5. The height's ratio serves both axes, and
// a view with no height on screen falls back to 1.
float ScrollRect::UnitsPerPixel() {
    const RectTransform& view = Viewport();
    const float pixels = view.WorldRect().Height();
    return pixels > 0.0f ? view.Size().y / pixels : 1.0f;
}

// `delta` is a move not yet made, in content units; the result is the further correction needed
// after it. Zero means the content fits, the axis is off or movement is unrestricted.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    RectTransform* content = _content.Get();
    if (content == nullptr || _movementType == MovementType::Unrestricted) {
        return glm::vec2(0.0f);
    }
    const float toUnits = UnitsPerPixel();
    const UIRect view = Viewport().WorldRect();
    UIRect box = content->WorldRect();
    box.min += delta / toUnits;
    box.max += delta / toUnits;
    glm::vec2 offset(0.0f);
    if (_horizontal) {
        // Content that fits is tested first and pinned to the left edge, because the edge tests
        // below assume it is larger than the view.
        if (box.Width() <= view.Width()) {
            offset.x = view.min.x - box.min.x;
        } else if (box.min.x > view.min.x) {
            offset.x = view.min.x - box.min.x;
        } else if (box.max.x < view.max.x) {
            offset.x = view.max.x - box.max.x;
        }
    }
    if (_vertical) {
        if (box.Height() <= view.Height()) {
            offset.y = view.max.y - box.max.y;  // short content sits at the top
        } else if (box.max.y < view.max.y) {
            offset.y = view.max.y - box.max.y;
        } else if (box.min.y > view.min.y) {
            offset.y = view.min.y - box.min.y;
        }
    }
    return offset * toUnits;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    // Listeners hear only of real changes. The move reaches the transform at once, so the
    // normalized values sent are already the new ones.
    if (position != current) {
        content->SetAnchoredPosition(position);
        _onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || _content.Get() == nullptr) {
        return;
    }
    _dragging = true;
    // Grabbing the content stops any glide left from an earlier release.
    _velocity = glm::vec2(0.0f);
    _pointerStart = eventData.position;
    _contentStart = _content->AnchoredPosition();
    // Makes the first velocity sample cover only this drag's movement.
    _previousPosition = _contentStart;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || _content.Get() == nullptr) {
        return;
    }
    // Measured from the start of the drag and not from the last event, so the rubber band's
    // resistance does not pile up from one event to the next.
    glm::vec2 position = _contentStart + (eventData.position - _pointerStart) * UnitsPerPixel();
    const glm::vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // Puts the content at the edge; clamped movement ends here.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = Viewport().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The offset points back inside, so subtracting its damped size lets the content
                // out again. Pulled 100 past the edge of a 200 view, it ends about 43 past.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    // The velocity is kept, for LateUpdate to glide on.
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // A zero time step is skipped here and below, where it would be a divisor.
    if (!_dragging && dt > 0.0f) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The factor `k` is exponential in time, so the pace does not depend on the frame
            // rate. With an elasticity of 0.1 and a 0.016 s frame it is about 0.41, and after 0.1
            // s under 4% of the overshoot is left. The lower bound keeps a zero elasticity from
            // dividing by zero.
            if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // Springs back within about `_elasticity` seconds.
                const float k = 1.0f - std::exp(-dt / std::max(_elasticity * 0.3f, 1e-3f));
                position[axis] += offset[axis] * k;
                // Once less than half a unit would remain, the rest is added too, so the content
                // lands on the edge instead of creeping towards it.
                if (std::abs(offset[axis] * (1.0f - k)) < 0.5f) {
                    position[axis] += offset[axis] * (1.0f - k);
                }
                _velocity[axis] = 0.0f;
            } else if (_inertia) {
                // The rate is what remains after one second: at 0.135, a speed of 1000 drops to
                // 135 whatever the frame rate. Below 1 unit per second it stops.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // Corrects the glide before it is applied, so clamped content is not shown past the
            // edge.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia && dt > 0.0f) {
        const glm::vec2 now = content->AnchoredPosition();
        const glm::vec2 frameVelocity = (now - _previousPosition) / dt;
        // Moves a share of the way to this frame's speed, 16% at 0.016 s, capped at 1 so that a
        // long frame cannot overshoot. A pointer held still brings the velocity down, so releasing
        // after a pause does not fling the content.
        _velocity = _velocity + (frameVelocity - _velocity) * std::min(dt * 10.0f, 1.0f);
    }
    _previousPosition = content->AnchoredPosition();
}

float ScrollRect::VerticalNormalizedPosition() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return 1.0f;
    }
    const UIRect view = Viewport().WorldRect();
    const UIRect box = content->WorldRect();
    const float range = box.Height() - view.Height();
    // With a view of 0 to 100 and content from -150 to 150, the range is 200 and the result 150 /
    // 200 = 0.75. Content that fits reports 1, in line with being pinned to the top.
    return range <= 0.0f ? 1.0f : std::clamp((view.min.y - box.min.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const UIRect view = Viewport().WorldRect();
    const UIRect box = content->WorldRect();
    const float range = box.Height() - view.Height();
    if (range <= 0.0f) {
        return;
    }
    // The inverse of the getter: for 0.5 and a range of 200, the content's bottom belongs 100
    // pixels below the view's. The remaining distance is converted to units before it is added.
    const float wantedMin = view.min.y - std::clamp(position, 0.0f, 1.0f) * range;
    const glm::vec2 current = content->AnchoredPosition();
    SetContentPosition({current.x, current.y + (wantedMin - box.min.y) * UnitsPerPixel()});
}

float ScrollRect::HorizontalNormalizedPosition() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return 0.0f;
    }
    const UIRect view = Viewport().WorldRect();
    const UIRect box = content->WorldRect();
    const float range = box.Width() - view.Width();
    // Content that fits reports 0 here, the left edge, where CalculateOffset pins it.
    return range <= 0.0f ? 0.0f : std::clamp((view.min.x - box.min.x) / range, 0.0f, 1.0f);
}

void ScrollRect::ReadFields(FieldReader& reader) {
    reader.Read("content", _content);
    reader.Read("viewport", _viewport);
    reader.Read("horizontal", _horizontal);
    reader.Read("vertical", _vertical);
    reader.Read("movementType", _movementType);
    reader.Read("elasticity", _elasticity);
    reader.Read("inertia", _inertia);
    reader.Read("decelerationRate", _decelerationRate);
}

}  // namespace engine::ui
