/*
 * Turns anchors, pivot, offset and size delta into a size and a local x/y, then answers
 * screen-space questions about the result. Refresh is the centre: the setters store a value and
 * call it, and it reads the parent's `_size`, so a parent has to be refreshed before its children.
 * `_appliedLocal` remembers the last position seen or written, which lets Refresh and
 * AnchoredPosition tell a move made directly on the transform from one made here. The world-space
 * queries all start from the cached `_size` and the transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

namespace engine::ui {

glm::vec2 RectTransform::AnchoredPosition() const {
    // An outside move since the last layout counts at once.
    if (_applied) {
        // Only reports the move; Refresh is what stores it. With an offset of 3, an applied x of
        // 10 and a transform now at 15, this returns 8.
        const glm::vec3& local = GetTransform().LocalPosition();
        return _anchoredPosition + (glm::vec2(local.x, local.y) - _appliedLocal);
    }
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    _anchorMin = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    _anchorMax = anchor;
    Refresh();
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    _pivot = pivot;
    Refresh();
}

// Without a parent rectangle, the second Refresh puts the transform's own x/y back in
// `_anchoredPosition`, so a root is moved through its transform.
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Refresh();  // take in any outside move first, so that it does not add to the new position
    _anchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Refresh();
}

// Solves Refresh's size formula for the delta. With a parent 400 wide and anchors 0.25 to 0.75, a
// size of 300 gives a delta of 300 - 200 = 100, and Refresh gets back 200 + 100. A root counts its
// parent as 0, so its delta is the size itself. Any axis other than 0 means y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const int i = axis == 0 ? 0 : 1;
    const float parentSize = parent != nullptr ? parent->_size[i] : 0.0f;
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Refresh();
}

void RectTransform::Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                        glm::vec2 sizeDelta) {
    // Takes in an outside move while the old offset still stands; otherwise the closing Refresh
    // would add it to the new one.
    Refresh();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Refresh();
}

UIRect RectTransform::Rect() const {
    const glm::vec2 min = -_pivot * _size;
    return {min, min + _size};
}

// Looks at the direct parent only: a plain object in between makes this rectangle a root.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

// The anchor point in the parent's local space, whose origin is the parent's pivot. For a parent
// 400 wide with pivot 0.5, the left edge is -200; anchors 0.5 to 1 with an own pivot of 0.5 give
// -200 + 400 * 0.75 = 100. The parent must not be null.
glm::vec2 RectTransform::AnchorReference(const RectTransform* parent) const {
    const glm::vec2 parentMin = -parent->_pivot * parent->_size;
    return parentMin + parent->_size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Refresh() {
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    // Before the first layout there is no earlier position to compare with, so the transform's x/y
    // is not taken as a move.
    if (_applied) {
        _anchoredPosition += glm::vec2(local.x, local.y) - _appliedLocal;
    }
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        // A root: its owner (the canvas) places it; the size is its own.
        _size = _sizeDelta;
        _appliedLocal = glm::vec2(local.x, local.y);
        _anchoredPosition = _appliedLocal;
        _applied = true;
        return;
    }
    _size = parent->_size * (_anchorMax - _anchorMin) + _sizeDelta;
    const glm::vec2 wanted = AnchorReference(parent) + _anchoredPosition;
    // Writes only on a real difference, so an unchanged layout leaves the transform untouched. The
    // z is passed through.
    if (wanted.x != local.x || wanted.y != local.y) {
        transform.SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    // Must match what the transform now holds, or the next Refresh would take the difference for
    // an outside move.
    _appliedLocal = wanted;
    _applied = true;
}

// AngleOf and UprightWorldRect index these corners by position, so the order is fixed.
std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const UIRect rect = Rect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({rect.min.x, rect.min.y, 0.0f}),
            transform.TransformPoint({rect.min.x, rect.max.y, 0.0f}),
            transform.TransformPoint({rect.max.x, rect.max.y, 0.0f}),
            transform.TransformPoint({rect.max.x, rect.min.y, 0.0f})};
}

namespace {
// Below this a rectangle counts as upright: its boxes stay exact, as they were before turns drew.
constexpr float kUprightAngle = 1e-5f;

/// The angle of the x axis of `corners` (bottom-left, top-left, top-right, bottom-right) on screen.
float AngleOf(const std::array<glm::vec3, 4>& corners) {
    // The bottom edge and the left edge, both starting at the bottom-left corner; depth is
    // ignored.
    const glm::vec2 xAxis(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    const glm::vec2 yAxis(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    // A mirrored rectangle is not a turned one: it keeps its upright box.
    if (glm::dot(xAxis, xAxis) <= 0.0f || xAxis.x * yAxis.y - xAxis.y * yAxis.x <= 0.0f) {
        return 0.0f;
    }
    const float angle = std::atan2(xAxis.y, xAxis.x);
    // Tiny angles become exactly 0, which is what lets UprightWorldRect compare with `==`.
    return std::abs(angle) < kUprightAngle ? 0.0f : angle;
}

UIRect BoundsOf(const std::array<glm::vec3, 4>& corners) {
    UIRect box{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const auto& corner : corners) {
        box.min = glm::min(box.min, glm::vec2(corner.x, corner.y));
        box.max = glm::max(box.max, glm::vec2(corner.x, corner.y));
    }
    return box;
}

}  // namespace

UIRect RectTransform::WorldRect() const {
    return BoundsOf(WorldCorners());
}

float RectTransform::WorldAngle() const {
    return AngleOf(WorldCorners());
}

UIRect RectTransform::UprightWorldRect() const {
    const auto corners = WorldCorners();
    if (AngleOf(corners) == 0.0f) {
        return BoundsOf(corners);
    }
    // Edge lengths survive a turn while the bounding box does not: a 100 by 50 rectangle turned by
    // 90 degrees has a 50 by 100 WorldRect, but this gives 100 by 50 about the same centre.
    const glm::vec2 bottomLeft(corners[0]);
    const glm::vec2 topLeft(corners[1]);
    const glm::vec2 bottomRight(corners[3]);
    const glm::vec2 centre = (bottomLeft + glm::vec2(corners[2])) * 0.5f;
    const glm::vec2 half(glm::length(bottomRight - bottomLeft) * 0.5f, glm::length(topLeft - bottomLeft) * 0.5f);
    return {centre - half, centre + half};
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint) const {
    const glm::vec3 scale = GetTransform().LossyScale();
    // Checked before the inverse is used, since a scale this close to zero cannot be undone.
    if (std::abs(scale.x) < 1e-8f || std::abs(scale.y) < 1e-8f) {
        return std::nullopt;
    }
    const glm::vec3 local = GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return glm::vec2(local.x, local.y);
}

glm::vec2 RectTransform::LocalPointToScreenPoint(glm::vec2 localPoint) const {
    const glm::vec3 world = GetTransform().TransformPoint({localPoint.x, localPoint.y, 0.0f});
    return {world.x, world.y};
}

// Tests in local space, so a turned rectangle is hit by its true shape and not by its bounding
// box. A collapsed one is never hit.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const auto local = ScreenPointToLocalPoint(screenPoint);
    return local && Rect().Contains(*local);
}

void RectTransform::ReadFields(FieldReader& reader) {
    reader.Read("anchorMin", _anchorMin);
    reader.Read("anchorMax", _anchorMax);
    reader.Read("pivot", _pivot);
    reader.Read("anchoredPosition", _anchoredPosition);
    reader.Read("sizeDelta", _sizeDelta);
    _size = _sizeDelta;
}

}  // namespace engine::ui
