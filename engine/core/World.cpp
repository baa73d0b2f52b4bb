/*
 * Owns the scenes and drives components through their life. Register wakes a component at once, or
 * leaves it to EndBatch while a batch is open; enabling it queues its Start, and only started,
 * enabled components receive the per-frame hooks. Destroy merely marks and queues, and
 * FlushDestroyed later runs the final hooks and frees the memory. Passes walk their lists by
 * index, so entries that leave are set to null and removed afterwards. Root lists, ownership lists
 * and each object's scene pointer must change together.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Worlds alive, oldest first; the newest is the current one. A game has one; a benchmark may hold
// two side by side.
std::vector<World*>& LiveWorlds() {
    // A function-local static is built on first use, so a world made during static initialisation
    // still finds it.
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World::World() {
    LiveWorlds().push_back(this);
    // Held apart from _scenes, so look-ups by index or handle and the unload loop in the
    // destructor do not meet it.
    _persistent = std::make_unique<Scene>(0, "DontDestroyOnLoad", -1);
}

World::~World() {
    // Tear down like an unload, so components see OnDisable/OnDestroy while the world still stands.
    while (!_scenes.empty()) {
        UnloadScene(*_scenes.back());
    }
    // Cleared first so that DetachAndFree leaves the objects in the list; they are all freed
    // together below, after every hook has run.
    _persistent->_loaded = false;
    for (auto* root : std::vector<Transform*>(_persistent->_roots)) {
        DestroyNow(root->GetGameObject());
    }
    _routines.Sweep();
    _persistent->_objects.clear();
    // Left until the end so that hooks run during the teardown can still find this world among the
    // live ones.
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, std::move(name), buildIndex));
    Scene& scene = *_scenes.back();
    if (_activeScene == nullptr) {
        _activeScene = &scene;
    }
    return scene;
}

void World::SetActiveScene(Scene& scene) {
    // The persistent scene is ignored here, so objects created without a parent or scene do not
    // end up in it.
    if (&scene != _persistent.get()) {
        _activeScene = &scene;
    }
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    // Placed last, so Find and FindWithTag prefer a match in an ordinary scene.
    scenes.push_back(_persistent.get());
    return scenes;
}

Scene* World::FindSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : _scenes) {
        if (scene->BuildIndex() == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* World::FindSceneByHandle(int handle) const {
    for (const auto& scene : _scenes) {
        if (scene->Handle() == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == _persistent.get()) {
        Log::Error("World: the persistent scene cannot be unloaded");
        return;
    }
    scene._loaded = false;
    // Walks a copy, because each DestroyNow takes its root out of _roots.
    for (auto* root : std::vector<Transform*>(scene._roots)) {
        DestroyNow(root->GetGameObject());
    }
    _routines.Sweep();
    auto found =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (found == _scenes.end()) {
        return;
    }
    // Kept alive by a local while the list and the active scene are updated, so destructors run by
    // the clear below no longer find this scene in the world.
    std::unique_ptr<Scene> dying = std::move(*found);
    _scenes.erase(found);
    if (_activeScene == dying.get()) {
        _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    }
    dying->_objects.clear();
}

// Works on the whole tree: called on a child, it moves the child's root and everything under it.
void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.GetTransform().Root();
    if (&root.GetGameObject().GetScene() == _persistent.get()) {
        return;
    }
    // RemoveRoot and AddRoot both look at the object's current scene, so one must run before the
    // move and the other after it.
    RemoveRoot(root);
    MoveToScene(root.GetGameObject(), *_persistent);
    AddRoot(root);
}

// Transfers ownership and the scene pointer for the object and its descendants, but not the root
// lists, which the caller keeps. The early return skips the children too, relying on a child being
// in its parent's scene.
void World::MoveToScene(GameObject& object, Scene& scene) {
    Scene& from = *object._scene;
    if (&from == &scene) {
        return;
    }
    auto owned = std::find_if(from._objects.begin(), from._objects.end(),
                              [&](const auto& candidate) { return candidate.get() == &object; });
    if (owned != from._objects.end()) {
        // The two vectors differ, so the push leaves the iterator valid; the emptied slot is
        // erased next.
        scene._objects.push_back(std::move(*owned));
        from._objects.erase(owned);
    }
    object._scene = &scene;
    for (auto* child : object.GetTransform().Children()) {
        MoveToScene(child->GetGameObject(), scene);
    }
}

void World::RemoveRoot(Transform& root) {
    std::erase(root.GetGameObject()._scene->_roots, &root);
}

void World::AddRoot(Transform& root, int index) {
    auto& roots = root.GetGameObject()._scene->_roots;
    const auto at = (index < 0 || static_cast<std::size_t>(index) > roots.size())
                        ? roots.size()
                        : static_cast<std::size_t>(index);
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at), &root);
}

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    // The parent's scene wins over the scene argument, so a child is created in the same scene as
    // its parent. With neither, the active scene is used, and failing that a new one, which
    // CreateScene then makes active.
    Scene* home = parent ? &parent->GetGameObject().GetScene() : (scene ? scene : _activeScene);
    if (home == nullptr) {
        home = &CreateScene("Untitled");
    }
    home->_objects.push_back(std::make_unique<GameObject>(*this, *home, std::move(name)));
    GameObject& object = *home->_objects.back();
    object.GetTransform().AttachTo(parent, -1);
    object._activeInHierarchy = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
    if (_batchDepth > 0) {
        _batchObjects.emplace_back(&object);
    }
    return object;
}

void World::Register(Component& component) {
    // Remembered so that DestroyNow can clear the slot without a search; CompactComponents
    // renumbers it.
    component._worldIndex = _components.size();
    _components.push_back(&component);
    ++_liveComponents;
    if (_batchDepth > 0) {
        return;  // woken when the batch closes
    }
    // Under an inactive object nothing runs yet; OnActiveChanged wakes the component when the
    // object is shown.
    if (component.GetGameObject().ActiveInHierarchy()) {
        Wake(component);
    }
}

void World::Wake(Component& component) {
    if (component._destroyRequested) {
        return;
    }
    if (!component._awoken) {
        // Set before the call, so an Awake that ends up back in Wake, by activating its own object
        // for example, does not run twice.
        component._awoken = true;
        component.Awake();
    }
    // Awake may have disabled or deactivated it.
    if (component.IsActiveAndEnabled() && !component._destroyRequested) {
        Enable(component);
    }
}

void World::Enable(Component& component) {
    if (component._enabledCallbackDelivered) {
        return;
    }
    // This flag pairs the hooks: OnEnable is not repeated until Disable clears it. Setting it
    // first means a disable from inside OnEnable still delivers OnDisable.
    component._enabledCallbackDelivered = true;
    component.OnEnable();
    QueueStart(component);
}

// Keeps _pendingStart sorted by ticket, with at most one live entry per component, and queues
// nothing that has already started.
void World::QueueStart(Component& component) {
    if (component._started || component._waitingStart) {
        return;
    }
    component._waitingStart = true;
    // Zero means it has never waited. New tickets only grow, so appending keeps the order.
    if (component._startTicket == 0) {
        component._startTicket = ++_lastStartTicket;
        _pendingStart.push_back({&component, component._startTicket});
        return;
    }
    // Back after waiting while put away: it keeps the place of its first wait, unless a running pass
    // has gone past that place; then it starts at the end of this pass.
    if (_startPassAt != kNoStartPass && component._startTicket <= _pendingStart[_startPassAt].ticket) {
        _pendingStart.push_back({&component, ++_lastStartTicket});
        return;
    }
    // With tickets 2 and 5 waiting, a returning 3 goes between them. During a pass the place found
    // lies after the current entry, so the loop still reaches it and its index does not shift.
    const auto at = std::upper_bound(
        _pendingStart.begin(), _pendingStart.end(), component._startTicket,
        [](std::uint64_t ticket, const PendingStart& entry) { return ticket < entry.ticket; });
    _pendingStart.insert(at, {&component, component._startTicket});
}

void World::Disable(Component& component) {
    // A component that was never enabled, or is already disabled, gets no OnDisable.
    if (!component._enabledCallbackDelivered) {
        return;
    }
    component._enabledCallbackDelivered = false;
    component.OnDisable();
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    if (_batchDepth > 0) {
        // No hooks inside a batch, but a component put away before its start may now be due to start
        // (with no OnEnable, as ever for an object shown inside a batch).
        if (nowActive) {
            for (const auto& component : object._components) {
                // A ticket shows that it was queued before; QueueStart itself ignores those
                // already started or still waiting.
                if (component->_startTicket != 0 && !component->_destroyRequested) {
                    QueueStart(*component);
                }
            }
        }
        return;
    }
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._destroyRequested) {
            continue;
        }
        if (nowActive) {
            if (component._enabled) {
                Wake(component);
            } else if (!component._awoken) {
                // A disabled component still gets its one Awake when its object first becomes
                // active, but no OnEnable and no Start.
                component._awoken = true;
                component.Awake();
            }
        } else {
            Disable(component);
            // Stopped even when Disable did nothing, so a disabled component's coroutines also end
            // when its object is hidden.
            _routines.StopAll(&component);
        }
    }
}

void World::EndBatch() {
    // Only the outermost close goes on: from depth 2 the count drops to 1 and nothing is woken. A
    // call without an open batch is ignored.
    if (_batchDepth == 0 || --_batchDepth > 0) {
        return;
    }
    // Taken out first, so hooks that open a batch of their own fill a new list instead of the one
    // being walked.
    auto objects = std::move(_batchObjects);
    _batchObjects.clear();
    for (auto& ref : objects) {
        GameObject* object = ref.Get();
        // Objects that are gone are skipped, and hidden ones stay asleep until OnActiveChanged
        // shows them.
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._enabled) {
                Wake(component);
            } else if (!component._awoken) {
                component._awoken = true;
                component.Awake();
            }
        }
    }
}

// Runs no hook and frees nothing, so the object stays valid for the code now running; a second
// request does nothing.
void World::Destroy(GameObject& object) {
    if (object._destroyRequested) {
        return;
    }
    object._destroyRequested = true;
    _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyRequested) {
        return;
    }
    _destroyComponents.emplace_back(&component);
    component._destroyRequested = true;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto* scene : Scenes()) {
        for (const auto& object : scene->_objects) {
            if (object->ActiveInHierarchy() && !object->IsDestroying() && object->CompareTag(tag)) {
                return object.get();
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto* scene : Scenes()) {
        for (const auto& object : scene->_objects) {
            if (object->ActiveInHierarchy() && !object->IsDestroying() && object->CompareTag(tag)) {
                found.push_back(object.get());
            }
        }
    }
    return found;
}

GameObject* World::Find(std::string_view name) const {
    for (auto* scene : Scenes()) {
        for (const auto& object : scene->_objects) {
            if (object->ActiveInHierarchy() && !object->IsDestroying() && object->Name() == name) {
                return object.get();
            }
        }
    }
    return nullptr;
}

void World::RunStarts() {
    // Start may enable more components; those start in this same pass. Index loop: Start may add to
    // the list, and an entry's slot is cleared when it leaves it.
    bool dropped = false;
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        // Tells QueueStart how far the pass has come, so that a returning component is not
        // inserted behind it.
        _startPassAt = i;
        Component* component = _pendingStart[i].component;
        if (component == nullptr) {
            dropped = true;
            continue;
        }
        if (component->_destroyRequested) {
            component->_waitingStart = false;
            _pendingStart[i].component = nullptr;
            dropped = true;
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            // Put away (a pooled copy, a hidden panel): its next enable brings it back. One still
            // counted as enabled (hidden inside a batch) has no such enable coming, so it stays.
            if (!component->_enabledCallbackDelivered) {
                component->_waitingStart = false;
                _pendingStart[i].component = nullptr;
                dropped = true;
            }
            continue;
        }
        // All bookkeeping is finished before Start runs: Start may grow the list and move its
        // storage, and a component that toggles itself in Start must not be queued again.
        component->_started = true;
        component->_waitingStart = false;
        _pendingStart[i].component = nullptr;
        dropped = true;
        component->Start();
    }
    _startPassAt = kNoStartPass;
    if (dropped) {
        // Removed only after the pass, since erasing earlier would shift the indices in use. The
        // order of the remaining tickets is kept.
        std::erase_if(_pendingStart, [](const PendingStart& entry) { return entry.component == nullptr; });
    }
}

template <class Hook>
void World::RunHook(std::uint8_t missingBit, Hook hook) {
    // Components added during the pass wait for the next frame (they have not started yet).
    const std::size_t count = _components.size();
    // Slots are read by index because a hook may add components and move the storage. Slots must
    // not be compacted during the pass, so FlushDestroyed belongs between passes, not inside a
    // hook.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component == nullptr || (component->_missingHooks & missingBit) != 0 || !component->_started ||
            component->_destroyRequested || !component->_enabledCallbackDelivered) {
            continue;
        }
        hook(*component);
    }
}

void World::RunFixedUpdate() {
    RunHook(Component::kNoFixedUpdate, [](Component& component) { component.FixedUpdate(); });
}

void World::RunUpdate() {
    RunHook(Component::kNoUpdate, [](Component& component) { component.Update(); });
}

void World::RunLateUpdate() {
    RunHook(Component::kNoLateUpdate, [](Component& component) { component.LateUpdate(); });
}

// Order matters: OnDisable, then the coroutines stop, then OnDestroy, and only then is the life
// token ended, so it still reads alive during the hooks. The memory is left to the caller.
void World::DestroyNow(Component& component) {
    Disable(component);
    _routines.StopAll(&component);
    // One that never woke gets no OnDestroy, so the hook can count on Awake having run.
    if (component._awoken) {
        component.OnDestroy();
    }
    component._life->alive = false;
    component._destroyRequested = true;
    // Set to null, not erased, so passes in progress and the stored indices of the other
    // components stay right.
    _components[component._worldIndex] = nullptr;
    if (component._waitingStart) {
        component._waitingStart = false;
        for (auto& entry : _pendingStart) {
            if (entry.component == &component) {
                entry.component = nullptr;
            }
        }
    }
    --_liveComponents;
}

void World::DestroyNow(GameObject& object) {
    object._destroyRequested = true;
    // Last child first: each leaves its parent's list from the end, so a parent of thousands of
    // children (a pool) goes in linear time.
    const std::vector<Transform*> children(object.GetTransform().Children());
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        DestroyNow((*child)->GetGameObject());
    }
    for (auto& component : object._components) {
        // A component that is already dead has had its hooks and must not get them again.
        if (component->_life->alive) {
            DestroyNow(*component);
        }
    }
    DetachAndFree(object);
}

void World::DetachAndFree(GameObject& object) {
    object._life->alive = false;
    _routines.Sweep();  // coroutine frames may refer to the components about to go
    Transform& transform = object.GetTransform();
    if (transform._parent) {
        auto& siblings = transform._parent->_children;
        if (const auto found = std::find(siblings.rbegin(), siblings.rend(), &transform);
            found != siblings.rend()) {
            // A reverse iterator's base() points one past its element, so it is stepped on first:
            // with C found in A B C, this erases C and not the end.
            siblings.erase(std::next(found).base());
        }
        transform._parent = nullptr;
    } else {
        RemoveRoot(transform);
    }
    if (!object._scene->_loaded) {
        return;  // the whole scene is going: its objects are freed together when it goes
    }
    // From the end: the last made go first when a parent goes with its children.
    auto& owned = object._scene->_objects;
    const auto found = std::find_if(owned.rbegin(), owned.rend(),
                                    [&](const auto& candidate) { return candidate.get() == &object; });
    if (found != owned.rend()) {
        // Moved out before the erase, so the list is whole again when the destructor runs at the
        // end of this block. The object reference is invalid after that.
        std::unique_ptr<GameObject> dying = std::move(*found);
        owned.erase(std::next(found).base());
    }
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Taken out first because the hooks may queue more; those land in the emptied list and are
        // handled on the next turn of the loop.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* component = ref.Get()) {
                GameObject& owner = component->GetGameObject();
                DestroyNow(*component);
                _routines.Sweep();
                // This frees the component, so it must come after its hooks and after the sweep of
                // coroutine frames that may refer to it.
                std::erase_if(owner._components, [&](const auto& owned) { return owned.get() == component; });
            }
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
    // Done once, after all destruction, when the slots set to null can go.
    CompactComponents();
}

void World::CompactComponents() {
    // std::remove keeps the order, so hooks still run in order of registration. The indices are
    // then renumbered: in A, null, C, the index of C goes from 2 to 1.
    const auto live = std::remove(_components.begin(), _components.end(), nullptr);
    if (live == _components.end()) {
        return;
    }
    _components.erase(live, _components.end());
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->_worldIndex = i;
    }
}

// Counts inactive objects and those waiting to be destroyed as well, in every scene including the
// persistent one.
std::size_t World::ObjectCount() const {
    std::size_t count = 0;
    for (auto* scene : Scenes()) {
        count += scene->ObjectCount();
    }
    return count;
}

}  // namespace engine
