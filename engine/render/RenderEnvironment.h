#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// The look of the whole world around what is drawn: the sky gradient that cameras clearing to
/// `CameraClear::Sky` show, and distance fog over every lit, toon and unlit surface. The renderer
/// uses the first enabled one; without any there is no fog and the sky is the camera's background.
class RenderEnvironment final : public Component {
public:
    /// The sky straight up and at (and below) the horizon; the gradient follows the view direction.
    [[nodiscard]] const Color& SkyTop() const { return _skyTop; }
    [[nodiscard]] const Color& SkyBottom() const { return _skyBottom; }
    void SetSky(const Color& top, const Color& bottom);

    [[nodiscard]] bool FogEnabled() const { return _fog; }
    [[nodiscard]] const Color& FogColor() const { return _fogColor; }
    /// World units from the eye: no fog nearer than `FogStart`, only fog beyond `FogEnd`, linear
    /// between. An end at or before the start is moved just past it.
    [[nodiscard]] float FogStart() const { return _fogStart; }
    [[nodiscard]] float FogEnd() const { return _fogEnd; }
    void SetFog(bool enabled, const Color& color, float start, float end);

    /// Fields: "skyTop", "skyBottom", "fog" (bool), "fogColor", "fogStart", "fogEnd".
    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    ~RenderEnvironment() override;

private:
    friend class RenderScene;

    Color _skyTop{0.36f, 0.62f, 0.96f, 1.0f};
    Color _skyBottom{0.82f, 0.92f, 1.0f, 1.0f};
    bool _fog = false;
    Color _fogColor{0.82f, 0.92f, 1.0f, 1.0f};
    float _fogStart = 30.0f;
    float _fogEnd = 120.0f;
    int _sceneIndex = -1;
};

}  // namespace engine
