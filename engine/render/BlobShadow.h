#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A soft round shadow on the ground under its object: a dark disc, darkest in the middle, that
/// fades as the object rises. Cheap (all blobs of a frame are one draw call), so one under a whole
/// crowd or under every prop is fine. The ground is the horizontal plane at `GroundHeight`; the disc
/// follows the object's x and z and is stretched by its world scale in x and z.
class BlobShadow final : public Component {
public:
    /// World units, before the object's scale.
    [[nodiscard]] float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// Darkness in the middle while the object touches the ground: 0 none, 1 black.
    [[nodiscard]] float Opacity() const { return _opacity; }
    void SetOpacity(float opacity);
    /// World y of the ground the shadow lies on.
    [[nodiscard]] float GroundHeight() const { return _groundHeight; }
    void SetGroundHeight(float height) { _groundHeight = height; }
    /// Height of the object above the ground at which the shadow has faded out (world units).
    [[nodiscard]] float FadeHeight() const { return _fadeHeight; }
    void SetFadeHeight(float height);

    /// The darkness drawn now: `Opacity` lowered linearly to 0 as the object rises to `FadeHeight`.
    [[nodiscard]] float CurrentOpacity() const;

    /// Fields: "radius", "opacity", "groundHeight", "fadeHeight".
    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    ~BlobShadow() override;

private:
    friend class RenderScene;

    float _radius = 0.5f;
    float _opacity = 0.35f;
    float _groundHeight = 0.0f;
    float _fadeHeight = 4.0f;
    int _sceneIndex = -1;
};

}  // namespace engine
