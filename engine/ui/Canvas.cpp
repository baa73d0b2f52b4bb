/*
 * Maps a design resolution onto the screen: `Fit` works out one uniform scale, puts it on the
 * transform and gives the rectangle the screen's size in design units. Enabling and disabling the
 * canvas add it to and remove it from the world's UI system, when there is one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine::ui {

RectTransform& Canvas::Rect() {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr ? *rect : GetGameObject().AddComponent<RectTransform>();
}

void Canvas::Fit(int screenWidth, int screenHeight) {
    // Sizes below 1 count as 1, here and in the reference, so the scale is above zero and both
    // divisions stay finite.
    const glm::vec2 screen(static_cast<float>(std::max(screenWidth, 1)),
                           static_cast<float>(std::max(screenHeight, 1)));
    const glm::vec2 reference = glm::max(_referenceResolution, glm::vec2(1.0f));
    // The default 750 x 1334 design on a 1500 x 2001 screen gives min(2, 1.5) = 1.5, and so a
    // rectangle of 1000 x 1334 units.
    _scaleFactor = std::min(screen.x / reference.x, screen.y / reference.y);
    Transform& transform = GetTransform();
    transform.SetLocalPose({screen.x * 0.5f, screen.y * 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                           glm::vec3(_scaleFactor, _scaleFactor, 1.0f));
    RectTransform& rect = Rect();
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {screen.x * 0.5f, screen.y * 0.5f},
             screen / _scaleFactor);
}

void Canvas::ReadFields(FieldReader& reader) {
    reader.Read("referenceResolution", _referenceResolution);
    reader.Read("sortingOrder", _sortingOrder);
}

void Canvas::Awake() {
    (void)Rect();
}

void Canvas::OnEnable() {
    if (auto* system = GetWorld().GetServices().ui) {
        system->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (auto* system = GetWorld().GetServices().ui) {
        system->RemoveCanvas(*this);
    }
}

}  // namespace engine::ui
