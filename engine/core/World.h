#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Owns the scenes and their objects, runs the components' hooks phase by phase, and holds the
/// core services (time, routines, main-thread completions). A game has one world; it is reachable as
/// `World::Current()` (the newest live world) for the few process-wide look-ups that have no object
/// at hand.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The newest live world, or null when there is none.
    [[nodiscard]] static World* Current();

    [[nodiscard]] Time& GetTime() { return _time; }
    [[nodiscard]] RoutineScheduler& Routines() { return _routines; }
    [[nodiscard]] MainThreadQueue& Completions() { return _completions; }
    [[nodiscard]] Services& GetServices() { return _services; }
    [[nodiscard]] Random& GetRandom() { return _random; }

    // Scenes.
    /// A new, empty, loaded scene. The first scene made becomes the active scene.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    /// Holds the objects that survive scene unloading.
    [[nodiscard]] Scene& PersistentScene() { return *_persistent; }
    /// Where new root objects go unless a scene is named. Never the persistent scene.
    [[nodiscard]] Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene& scene);
    /// Loaded scenes in load order, the persistent scene last.
    [[nodiscard]] std::vector<Scene*> Scenes() const;
    [[nodiscard]] Scene* FindSceneByBuildIndex(int buildIndex) const;
    [[nodiscard]] Scene* FindSceneByHandle(int handle) const;
    /// Destroys every object of `scene` now (OnDisable, OnDestroy) and removes the scene.
    void UnloadScene(Scene& scene);
    /// Moves the root of `object`'s tree into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // Objects.
    /// A new active object under `parent` (its scene), or a root of `scene` (default: active scene).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    /// Marks `object` and its descendants for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// The first active object with this tag, in scene load order, or null.
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first active root or descendant named `name`.
    [[nodiscard]] GameObject* Find(std::string_view name) const;

    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* component : _components) {
            if (component == nullptr || component->_destroyRequested ||
                component->GetGameObject().IsDestroying()) {
                continue;
            }
            if (!includeInactive && !component->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(component)) {
                found.push_back(match);
            }
        }
        return found;
    }
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// While a batch is open, new components neither wake nor enable; closing the last batch wakes
    /// every object made during it, in creation order. Scene loading uses this to set all fields first.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();

    // Frame phases, called by the engine in this order (see docs/ARCHITECTURE.md).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines() { _routines.ResumeDue(); }
    void RunLateUpdate();
    /// Destroys what was marked during the frame.
    void FlushDestroyed();

    [[nodiscard]] std::size_t ObjectCount() const;
    [[nodiscard]] std::size_t ComponentCount() const { return _liveComponents; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    /// Calls Awake and OnEnable as the component's state asks; queues Start.
    void Wake(Component& component);
    void Enable(Component& component);
    /// Puts a component that has not started on the list of the next start pass, at the place of its
    /// first wait.
    void QueueStart(Component& component);
    void Disable(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void DetachAndFree(GameObject& object);
    void CompactComponents();
    void MoveToScene(GameObject& object, Scene& scene);
    void RemoveRoot(Transform& root);
    void AddRoot(Transform& root, int index = -1);
    template <class Hook>
    void RunHook(std::uint8_t missingBit, Hook hook);

    Time _time;
    RoutineScheduler _routines{_time};
    MainThreadQueue _completions;
    Services _services;
    Random _random;

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;

    std::vector<Component*> _components;  // creation order; null where destroyed, compacted per frame
    std::size_t _liveComponents = 0;
    struct PendingStart {
        Component* component;  // null once started, put away or destroyed: dropped after the pass
        std::uint64_t ticket;
    };
    // Components waiting for Start, by ticket. One that is found inactive and not enabled leaves the
    // list (so hidden copies cost nothing per frame) and comes back at its old place when enabled.
    std::vector<PendingStart> _pendingStart;
    std::uint64_t _lastStartTicket = 0;
    static constexpr std::size_t kNoStartPass = static_cast<std::size_t>(-1);
    std::size_t _startPassAt = kNoStartPass;  // the entry a running start pass is at
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<Ref<GameObject>> _batchObjects;
    int _batchDepth = 0;
};

}  // namespace engine
