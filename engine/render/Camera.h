#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// What a camera clears before it draws. `Sky`: the world's `RenderEnvironment` sky gradient behind
/// everything (the background colour when the world has none).
enum class CameraClear { SolidColor, DepthOnly, Nothing, Sky };

/// A perspective view from its object's world position, looking along the object's forward (+z)
/// with +y up. Cameras draw in order of `Depth`, lowest first.
class Camera final : public Component {
public:
    /// Vertical field of view in degrees; kept within 1..179.
    [[nodiscard]] float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    /// World units in front of the camera.
    [[nodiscard]] float NearClipPlane() const { return _near; }
    [[nodiscard]] float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    [[nodiscard]] const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    [[nodiscard]] CameraClear ClearFlags() const { return _clear; }
    void SetClearFlags(CameraClear clear) { _clear = clear; }
    [[nodiscard]] float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    /// Size in pixels of what the camera last drew into (set by the renderer); 0 before its first frame.
    [[nodiscard]] int PixelWidth() const { return _pixelWidth; }
    [[nodiscard]] int PixelHeight() const { return _pixelHeight; }
    void SetPixelSize(int width, int height);
    /// Width over height of the target; 1 before the first frame.
    [[nodiscard]] float Aspect() const;

    /// World to a right-handed view space looking down -z (the object's scale is ignored).
    [[nodiscard]] glm::mat4 ViewMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;
    /// A world point in viewport coordinates: x, y 0..1 from the bottom left, z the distance in front.
    [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    [[nodiscard]] static Camera* Main(const World& world);

    void ReadFields(FieldReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    friend class RenderScene;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear _clear = CameraClear::SolidColor;
    float _depth = 0.0f;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    int _sceneIndex = -1;
};

}  // namespace engine
