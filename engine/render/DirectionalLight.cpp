/*
 * Derives a unit light direction from the object's forward axis, loads colour and intensity
 * without limiting them, and keeps the light listed in its world's RenderScene from OnEnable to
 * OnDisable.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

void DirectionalLight::ReadFields(FieldReader& reader) {
    reader.Read("color", _color);
    reader.Read("intensity", _intensity);
}

void DirectionalLight::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void DirectionalLight::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
DirectionalLight::~DirectionalLight() {
    // An index still at its initial -1 means there is no entry to remove.
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
