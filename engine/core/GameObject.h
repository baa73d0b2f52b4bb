#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class World;

/// A named node of a scene, with a tag, a layer, an active flag, one transform and its components.
/// Owned by its scene; everyone else holds a `Ref<GameObject>`. Create through `World::CreateObject`.
class GameObject {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// 0..31, used by physics layer masks.
    [[nodiscard]] int Layer() const { return _layer; }
    void SetLayer(int layer);

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every ancestor is active.
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }
    [[nodiscard]] Scene& GetScene() const { return *_scene; }
    [[nodiscard]] World& GetWorld() const { return *_world; }
    [[nodiscard]] std::shared_ptr<const LifeToken> Life() const { return _life; }
    /// True between `World::Destroy` and the end of the frame, when the object goes.
    [[nodiscard]] bool IsDestroying() const { return _destroyRequested; }

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), {});
        return ref;
    }
    /// Adds a component by its registered type name; null (with an error line) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyRequested) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyRequested) {
                found.push_back(match);
            }
        }
        return found;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&](GameObject& object) {
            for (auto* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
            return true;
        });
        return found;
    }
    /// This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() {
        for (Transform* node = &_transform; node != nullptr; node = node->Parent()) {
            if (auto* found = node->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, std::string typeName);
    /// `visit` returns false to stop the walk.
    template <class Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) {
        if (!includeInactive && !_activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (auto* child : _transform.Children()) {
            if (!child->GetGameObject().VisitDepthFirst(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }
    void RefreshActiveInHierarchy();

    World* _world;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace engine
