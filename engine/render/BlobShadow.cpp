/*
 * Keeps the shadow's settings within usable ranges, works out its darkness from the object's
 * height, and keeps the component listed in its world's RenderScene from OnEnable to OnDisable.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace engine {

void BlobShadow::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
}

void BlobShadow::SetOpacity(float opacity) {
    _opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void BlobShadow::SetFadeHeight(float height) {
    // Kept above zero because CurrentOpacity divides by it.
    _fadeHeight = std::max(height, 0.001f);
}

float BlobShadow::CurrentOpacity() const {
    // An object below the ground counts as touching it. With opacity 0.35 and fade height 4, one
    // unit up gives 0.35 * 0.75 = 0.2625.
    const float above = std::max(GetTransform().Position().y - _groundHeight, 0.0f);
    return _opacity * std::max(1.0f - above / _fadeHeight, 0.0f);
}

void BlobShadow::ReadFields(FieldReader& reader) {
    // Read into locals so that loaded values pass through the setters' limits.
    float radius = _radius;
    float opacity = _opacity;
    float fade = _fadeHeight;
    reader.Read("radius", radius);
    reader.Read("opacity", opacity);
    reader.Read("groundHeight", _groundHeight);
    reader.Read("fadeHeight", fade);
    SetRadius(radius);
    SetOpacity(opacity);
    SetFadeHeight(fade);
}

void BlobShadow::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void BlobShadow::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
BlobShadow::~BlobShadow() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
