/*
 * Builds the view and projection matrices from the object's transform and the lens settings,
 * projects world points with them, and picks a world's main camera from those listed in its
 * RenderScene. OnEnable and OnDisable keep that list up to date. The projection depends on the
 * pixel size set last, through the aspect ratio.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    _near = std::max(nearPlane, 1e-4f);
    // Far is limited against the near plane just stored, so the depth range never collapses: near
    // 0.3 puts far at 0.3003 or more.
    _far = std::max(farPlane, _near * 1.001f);
}

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = width;
    _pixelHeight = height;
}

float Camera::Aspect() const {
    return _pixelWidth > 0 && _pixelHeight > 0
               ? static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight)
               : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Built from position and rotation alone, so the object's scale cannot distort the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // Our forward is +z; a GL view looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // For this projection w is the distance in front, so it is zero in the plane through the eye,
    // where the divide has no result; the picture's centre stands in.
    if (clip.w == 0.0f) {
        return {0.5f, 0.5f, 0.0f};
    }
    // Maps -1..1 to 0..1, so 0.5 becomes 0.75. A point behind the camera gives a negative z, and
    // its x and y come out mirrored.
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z};
}

Camera* Camera::Main(const World& world) {
    auto* scene = RenderScene::Find(world);
    if (scene == nullptr) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (auto* camera : scene->Cameras()) {
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
        // Remembered only as the fallback; a tagged camera later in the list still wins.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

void Camera::ReadFields(FieldReader& reader) {
    float fov = _fieldOfView;
    reader.Read("fieldOfView", fov);
    SetFieldOfView(fov);
    // Both planes are read before either is set, because the limit on far depends on near.
    float nearPlane = _near;
    float farPlane = _far;
    reader.Read("nearClipPlane", nearPlane);
    reader.Read("farClipPlane", farPlane);
    SetClipPlanes(nearPlane, farPlane);
    reader.Read("backgroundColor", _background);
    reader.Read("clearFlags", _clear);
    reader.Read("depth", _depth);
}

void Camera::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void Camera::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
Camera::~Camera() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
