/*
 * Keeps, for each world, lists of raw pointers to its enabled render components; the components
 * own themselves and must leave before they die. The public Add and Remove overloads just pick a
 * list and hand over to AddTo and RemoveFrom. Each component stores its own position in its list,
 * with -1 for absent, and that index makes both operations constant time. A world's entry appears
 * with its first component and goes with its last.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SphereSet.h"
#include "engine/render/TextMesh.h"

#include <memory>
#include <unordered_map>

namespace engine {
namespace {

// Keyed by world, so that several worlds (tests) never see each other's components.
std::unordered_map<const World*, std::unique_ptr<RenderScene>>& Scenes() {
    static std::unordered_map<const World*, std::unique_ptr<RenderScene>> scenes;
    return scenes;
}

}  // namespace

RenderScene& RenderScene::For(const World& world) {
    // The lookup inserts a null slot for a new world, which is filled just below. Find looks up
    // without inserting.
    auto& slot = Scenes()[&world];
    if (!slot) {
        slot = std::make_unique<RenderScene>();
    }
    return *slot;
}

RenderScene* RenderScene::Find(const World& world) {
    const auto it = Scenes().find(&world);
    return it == Scenes().end() ? nullptr : it->second.get();
}

// Has to cover every list: one left out could let RemoveFrom drop a scene that still holds
// components.
bool RenderScene::Empty() const {
    return _cameras.empty() && _lights.empty() && _meshRenderers.empty() && _texts.empty() &&
           _emitters.empty() && _environments.empty() && _shadows.empty() && _sphereSets.empty();
}

template <class T>
void RenderScene::AddTo(const World& world, std::vector<T*> RenderScene::*list, T& item) {
    // An index already set means the component is listed; a second entry would be drawn twice and
    // leave a stale pointer after removal.
    if (item._sceneIndex >= 0) {
        return;
    }
    auto& items = For(world).*list;
    item._sceneIndex = static_cast<int>(items.size());
    items.push_back(&item);
}

template <class T>
void RenderScene::RemoveFrom(const World& world, std::vector<T*> RenderScene::*list, T& item) {
    auto* scene = Find(world);
    if (scene == nullptr || item._sceneIndex < 0) {
        return;
    }
    auto& items = scene->*list;
    const auto index = static_cast<std::size_t>(item._sceneIndex);
    // The last entry fills the gap: removing A from A, B, C leaves C, B, with C's index now 0.
    // This is why the order is not kept.
    items[index] = items.back();
    items[index]->_sceneIndex = static_cast<int>(index);
    items.pop_back();
    // Must come after the index update above: when the item is itself the last entry, that update
    // writes to this same item, and it would look listed again.
    item._sceneIndex = -1;
    // Erasing destroys the scene, so references and pointers from For or Find do not outlive the
    // last removal, nor do the lists reached through them.
    if (scene->Empty()) {
        Scenes().erase(&world);
    }
}

void RenderScene::Add(const World& world, Camera& camera) {
    AddTo(world, &RenderScene::_cameras, camera);
}
void RenderScene::Remove(const World& world, Camera& camera) {
    RemoveFrom(world, &RenderScene::_cameras, camera);
}
void RenderScene::Add(const World& world, DirectionalLight& light) {
    AddTo(world, &RenderScene::_lights, light);
}
void RenderScene::Remove(const World& world, DirectionalLight& light) {
    RemoveFrom(world, &RenderScene::_lights, light);
}
void RenderScene::Add(const World& world, MeshRenderer& renderer) {
    AddTo(world, &RenderScene::_meshRenderers, renderer);
}
void RenderScene::Remove(const World& world, MeshRenderer& renderer) {
    RemoveFrom(world, &RenderScene::_meshRenderers, renderer);
}
void RenderScene::Add(const World& world, TextMesh& text) {
    AddTo(world, &RenderScene::_texts, text);
}
void RenderScene::Remove(const World& world, TextMesh& text) {
    RemoveFrom(world, &RenderScene::_texts, text);
}
void RenderScene::Add(const World& world, ParticleEmitter& emitter) {
    AddTo(world, &RenderScene::_emitters, emitter);
}
void RenderScene::Remove(const World& world, ParticleEmitter& emitter) {
    RemoveFrom(world, &RenderScene::_emitters, emitter);
}
void RenderScene::Add(const World& world, RenderEnvironment& environment) {
    AddTo(world, &RenderScene::_environments, environment);
}
void RenderScene::Remove(const World& world, RenderEnvironment& environment) {
    RemoveFrom(world, &RenderScene::_environments, environment);
}
void RenderScene::Add(const World& world, BlobShadow& shadow) {
    AddTo(world, &RenderScene::_shadows, shadow);
}
void RenderScene::Remove(const World& world, BlobShadow& shadow) {
    RemoveFrom(world, &RenderScene::_shadows, shadow);
}

void RenderScene::Add(const World& world, SphereSet& spheres) {
    AddTo(world, &RenderScene::_sphereSets, spheres);
}
void RenderScene::Remove(const World& world, SphereSet& spheres) {
    RemoveFrom(world, &RenderScene::_sphereSets, spheres);
}

}  // namespace engine
