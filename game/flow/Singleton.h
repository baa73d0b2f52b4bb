#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace game {

namespace singleton_detail {
/// The class's registered name, else its C++ name without namespaces.
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}
}  // namespace singleton_detail

/// Base of the scene-wide managers: at most one live instance of `T`, found or made on first use.
/// A destroyed instance counts as absent, so the next access searches again.
template <class T>
class Singleton : public engine::Component {
public:
    /// Set by a subclass before the first access: the instance then survives scene unloading.
    static inline bool PersistBetweenScenes = false;

    /// The live instance: the first `T` in the loaded scenes (the scene objects of any others are
    /// destroyed), else a new object "[singleton]<TypeName>" carrying a new `T`. Null only when no
    /// world exists.
    static T* Instance() {
        // Re-entrant: the instance is known before it wakes, so an Awake that asks for its own
        // Instance(), or for another singleton whose Awake asks back, gets it instead of waiting.
        std::lock_guard lock(_lock);
        if (T* live = _instance.Get(); live != nullptr && !live->GetGameObject().IsDestroying()) {
            return live;
        }
        engine::World* world = engine::World::Current();
        if (world == nullptr) {
            return nullptr;
        }
        auto found = world->FindObjectsOfType<T>();
        T* instance = nullptr;
        if (!found.empty()) {
            instance = found.front();
            _instance = engine::Ref<T>(instance);
            for (std::size_t i = 1; i < found.size(); ++i) {
                world->Destroy(found[i]->GetGameObject());
            }
            if (PersistBetweenScenes) {
                world->DontDestroyOnLoad(instance->GetGameObject());
            }
            return instance;
        }
        auto& object = world->CreateObject("[singleton]" + singleton_detail::TypeName<T>());
        // Added asleep: it wakes below, once it is the instance.
        object.SetActive(false);
        instance = &object.template AddComponent<T>();
        _instance = engine::Ref<T>(instance);
        if (PersistBetweenScenes) {
            world->DontDestroyOnLoad(object);
        }
        object.SetActive(true);
        return instance;
    }

    /// True when a live instance exists, without searching or creating one.
    [[nodiscard]] static bool HasInstance() {
        std::lock_guard lock(_lock);
        return static_cast<bool>(_instance);
    }

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace game
