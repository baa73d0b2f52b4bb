#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace engine::ui {

/// The rectangle of an interface object, placed within its parent's rectangle. It drives the x and y
/// of its object's local position; the object's transform still holds the hierarchy, scale and z.
///
/// - `AnchorMin`/`AnchorMax`: corners of the anchor box as fractions of the parent's rectangle
///   (0,0 bottom-left, 1,1 top-right). Equal anchors pin a point; different ones stretch.
/// - `Pivot`: the point of this rectangle (as fractions of its size) that the position refers to and
///   that scaling keeps in place.
/// - `AnchoredPosition`: the pivot's offset from the anchor point (the anchor box's point at `Pivot`).
/// - `SizeDelta`: the size minus the anchor box's size (the size itself for pinned anchors).
///
/// Units are the canvas's design units (see `Canvas`). A move of the transform's local x/y by other
/// code (a tween, a reset to zero) is taken into the anchored position at the next layout, so both
/// ways of moving an object agree.
class RectTransform final : public Component {
public:
    [[nodiscard]] glm::vec2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] glm::vec2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] glm::vec2 Pivot() const { return _pivot; }
    [[nodiscard]] glm::vec2 AnchoredPosition() const;
    [[nodiscard]] glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 sizeDelta);
    /// Sets the size along x (axis 0) or y (axis 1) to `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors, pivot, position and size in one go (fill the parent: {0,0}, {1,1}, any pivot, {0,0}, {0,0}).
    void Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
             glm::vec2 sizeDelta);

    /// The rectangle in this object's local space (the pivot at the origin), as of the last layout.
    [[nodiscard]] UIRect Rect() const;
    [[nodiscard]] glm::vec2 Size() const { return _size; }

    /// Corners in world space (for the interface: screen pixels), bottom-left, top-left, top-right,
    /// bottom-right. Rotation is followed.
    [[nodiscard]] std::array<glm::vec3, 4> WorldCorners() const;
    /// The axis-aligned box of the world corners (ray casts, masks, layout).
    [[nodiscard]] UIRect WorldRect() const;
    /// The angle of the rectangle's x axis on screen, radians counterclockwise (its own rotation and
    /// its parents' about z); 0 when it is upright.
    [[nodiscard]] float WorldAngle() const;
    /// The rectangle on screen as it would be unturned about its centre: graphics draw into this box
    /// and the painter turns it by `WorldAngle()`. `WorldRect()` when it is upright.
    [[nodiscard]] UIRect UprightWorldRect() const;
    /// A screen point (pixels, y up) in this rectangle's local space; none when the transform has no
    /// inverse (a zero scale).
    [[nodiscard]] std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screenPoint) const;
    /// A local point of this rectangle in screen pixels.
    [[nodiscard]] glm::vec2 LocalPointToScreenPoint(glm::vec2 localPoint) const;
    /// True when the screen point falls inside the rectangle.
    [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    /// Recomputes the size and the local position from the parent's rectangle (as of its own last
    /// layout). The interface system calls it top-down every frame; the setters call it at once.
    void Refresh();
    /// The parent's rectangle component, or null (a canvas root).
    [[nodiscard]] RectTransform* ParentRect() const;

    void ReadFields(FieldReader& reader) override;

private:
    glm::vec2 AnchorReference(const RectTransform* parent) const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f, 0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    glm::vec2 _size{100.0f, 100.0f};
    glm::vec2 _appliedLocal{0.0f, 0.0f};  // the local x/y this component last wrote
    bool _applied = false;
};

}  // namespace engine::ui
