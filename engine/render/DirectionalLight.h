#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

/// Light from infinitely far away, travelling along its object's forward (+z). The renderer uses
/// the first enabled one; without any, the scene is lit from above and in front.
class DirectionalLight final : public Component {
public:
    [[nodiscard]] const Color& LightColor() const { return _color; }
    void SetLightColor(const Color& color) { _color = color; }
    [[nodiscard]] float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// Unit world direction the light travels in.
    [[nodiscard]] glm::vec3 Direction() const;

    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    ~DirectionalLight() override;

private:
    friend class RenderScene;

    Color _color = Color::White();
    float _intensity = 1.0f;
    int _sceneIndex = -1;
};

}  // namespace engine
