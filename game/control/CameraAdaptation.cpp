/*
 * Derives a field of view from the screen's aspect ratio and sets it on a camera in Awake; a later
 * change of screen size has no effect here.
 */
#include "game/control/CameraAdaptation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace game {

float CameraAdaptation::FieldViewFor(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) {
        return FieldOfView;
    }
    // A 750 × 1624 screen gives 1624 / 1334 × 60, about 73 degrees; a wider screen than the design
    // would give less than 60, so the maximum holds it there.
    return std::max(FieldOfView, (Width / Height) / (width / height) * FieldOfView);
}

void CameraAdaptation::Awake() {
    const auto& services = GetWorld().GetServices();
    _targetFieldView =
        FieldViewFor(static_cast<float>(services.screenWidth), static_cast<float>(services.screenHeight));
    engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
    // A camera on this object takes precedence over the world's main one.
    if (camera == nullptr) {
        camera = engine::Camera::Main(GetWorld());
    }
    if (camera != nullptr) {
        camera->SetFieldOfView(_targetFieldView);
    }
}

}  // namespace game
