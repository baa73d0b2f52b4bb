#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : _world(&world), _scene(&scene), _name(std::move(name)), _transform(*this) {
}

GameObject::~GameObject() {
    _life->alive = false;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '{}': layer {} is outside 0..31", _name, layer);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    _world->OnActiveChanged(*this, now);
    // The callbacks may re-parent children; walk a copy. The copies of every level of the walk share
    // one buffer (each level appends its children and walks its own span), so that showing and hiding
    // a deep tree, as a crowd does at every figure change, allocates nothing once the buffer has grown.
    static thread_local std::vector<Transform*> copies;
    const auto& children = _transform.Children();
    const std::size_t begin = copies.size();
    copies.insert(copies.end(), children.begin(), children.end());
    const std::size_t end = copies.size();
    for (std::size_t i = begin; i < end; ++i) {
        copies[i]->GetGameObject().RefreshActiveInHierarchy();
    }
    copies.resize(begin);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const auto* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr) {
        Log::Error("GameObject '{}': no component type named '{}'", _name, typeName);
        return nullptr;
    }
    auto component = type->create();
    Component* raw = component.get();
    Attach(std::move(component), type->name);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::string typeName) {
    Component& ref = *component;
    ref._object = this;
    if (typeName.empty()) {
        if (const auto* type = TypeRegistry::Global().FindFor(ref)) {
            typeName = type->name;
        }
    }
    ref._typeName = std::move(typeName);
    _components.push_back(std::move(component));
    _world->Register(ref);
}

}  // namespace engine
