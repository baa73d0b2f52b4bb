#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

/// The root of an interface tree, drawn over the 3D picture. Its rectangle covers the screen and is
/// measured in design units: the design screen (`ReferenceResolution`, 750 x 1334 by default) is
/// scaled by `ScaleFactor` = min(screen width / design width, screen height / design height), so the
/// whole design screen always fits ("expand" matching). The canvas is then the design size in one
/// direction and larger in the other; full-screen panels stretch to the real edges (no bars) and
/// anchored elements keep to theirs, in portrait and landscape windows alike.
///
/// World space under a canvas is screen pixels, origin bottom-left, y up, as the pointer reports
/// them. Canvases draw in order of `SortingOrder`, then of their enabling. A canvas below another
/// canvas is a plain part of the outer one.
class Canvas final : public Component {
public:
    [[nodiscard]] glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Screen pixels per design unit, as of the last layout.
    [[nodiscard]] float ScaleFactor() const { return _scaleFactor; }
    /// The canvas's rectangle (added with the canvas when its object has none).
    [[nodiscard]] RectTransform& Rect();

    /// Fits the canvas to a screen of this many pixels and lays out its tree.
    void Fit(int screenWidth, int screenHeight);

    void ReadFields(FieldReader& reader) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _referenceResolution{750.0f, 1334.0f};
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};

}  // namespace engine::ui
