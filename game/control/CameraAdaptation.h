#pragma once

#include "engine/core/Component.h"

namespace game {

/// Widens the main camera's vertical field of view on screens narrower than the design screen, so
/// that the track fits on tall phones. Acts once, when created.
class CameraAdaptation final : public engine::Component {
public:
    /// The design screen, in pixels.
    static constexpr float Width = 750.0f;
    static constexpr float Height = 1334.0f;
    /// Degrees of vertical field of view at the design aspect ratio or wider.
    static constexpr float FieldOfView = 60.0f;

    /// The field of view for a screen of `width` × `height` pixels; `FieldOfView` for an empty size.
    [[nodiscard]] static float FieldViewFor(float width, float height);

    /// The field of view chosen for this screen.
    [[nodiscard]] float TargetFieldView() const { return _targetFieldView; }

protected:
    void Awake() override;

private:
    float _targetFieldView = FieldOfView;
};

}  // namespace game
