/*
 * Keeps the set listed in its world's RenderScene while it is enabled; the destructor removes it
 * if _sceneIndex is still set.
 */
#include "engine/render/SphereSet.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void SphereSet::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void SphereSet::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
SphereSet::~SphereSet() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
