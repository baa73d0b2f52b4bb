#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Collider;
class FieldReader;
class GameObject;
class Transform;
class World;

/// Base of everything attached to a game object. The world calls the hooks below; a component
/// overrides those it needs. Created through `GameObject::AddComponent`, destroyed with its object
/// or through `World::Destroy`, both at the end of the frame.
///
/// Lifecycle, in order: Awake (once, when the object is first active), OnEnable (each time it becomes
/// active and enabled), Start (once, before its first FixedUpdate/Update), FixedUpdate (every physics
/// step), Update and LateUpdate (every frame), OnTriggerEnter (a collider entered one of its object's
/// triggers), OnDisable (each time it stops being active and enabled), OnDestroy (once, if it woke).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return *_object; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;
    [[nodiscard]] std::shared_ptr<const LifeToken> Life() const { return _life; }
    /// The name the type registry knows this class by; empty for unregistered classes.
    [[nodiscard]] std::string_view TypeName() const { return _typeName; }

    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    /// Starts a timed routine owned by this component: it runs at once up to its first wait and then
    /// resumes on the main thread. It ends early when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Reads the fields a scene file or template sets on this component. Called once, before Awake.
    virtual void ReadFields(FieldReader& reader) { (void)reader; }

    // Hooks, called by the world on the main thread. The base FixedUpdate, Update and LateUpdate tell
    // the world that the class has no such hook, and it stops calling that hook on this component: an
    // override does not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _missingHooks |= kNoFixedUpdate; }
    virtual void Update() { _missingHooks |= kNoUpdate; }
    virtual void LateUpdate() { _missingHooks |= kNoLateUpdate; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _object = nullptr;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
    std::string _typeName;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCallbackDelivered = false;  // OnEnable seen without a matching OnDisable
    bool _destroyRequested = false;
    bool _waitingStart = false;      // on the world's list of components waiting for Start
    std::uint64_t _startTicket = 0;  // its place in the start order, from when it first waited; 0 before
    std::size_t _worldIndex = 0;     // slot in the world's component list, so destruction is O(1)

    static constexpr std::uint8_t kNoFixedUpdate = 1;
    static constexpr std::uint8_t kNoUpdate = 2;
    static constexpr std::uint8_t kNoLateUpdate = 4;
    std::uint8_t _missingHooks = 0;  // per-frame hooks left to the base: the world skips them
};

}  // namespace engine
