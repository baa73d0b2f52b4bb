#pragma once

#include "engine/core/GameObject.h"
#include "game/flow/Singleton.h"
#include "game/tool/pool/Pool.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// Recycle bins keyed by template name, for short-lived interface objects. A scene singleton in the
/// main scene with its bins configured there; the static operations act on its one instance.
class Pools final : public Singleton<Pools> {
public:
    /// Seconds of game time that the particle effect on `copy` runs (its duration plus its particles'
    /// lifetime), or none when `copy` carries no particle emitter. Bins that recycle particle effects
    /// by themselves ask this; until one is set, no copy counts as having an emitter.
    using ParticleRunTime = std::function<std::optional<float>(engine::GameObject& copy)>;

    /// The bins; read from the scene, or set before the object wakes. Fixed once it has woken.
    std::vector<Pool> recycleBinCollection;
    /// Seconds of game time between culling passes over all bins; 0 or less turns culling off.
    float cullExcessObjectsInterval = 10.0f;
    /// Keeps the pool object alive when scenes change.
    bool persistBetweenScenes = false;

    /// A copy from the bin `name`, detached to the scene root, placed and active; null when the bin is
    /// exhausted (silently) or there is no such bin (with an error line).
    static engine::GameObject* Spawn(std::string_view name, const glm::vec3& position,
                                     const glm::quat& rotation);
    /// Gives `copy` back to the bin of its name; an object of no bin is destroyed. Nothing for null.
    static void Despawn(engine::GameObject* copy);
    /// `Despawn` after `delayInSeconds` of game time, unless the copy is gone by then.
    static void DespawnAfterDelay(engine::GameObject* copy, float delayInSeconds);

    /// Replaces the probe for particle emitters; an empty function restores the default (none).
    static void SetParticleRunTime(ParticleRunTime probe) { _particleRunTime = std::move(probe); }
    [[nodiscard]] static std::optional<float> ParticleRunTimeOf(engine::GameObject& copy);

    /// The bin named `name`, or null.
    [[nodiscard]] Pool* FindBin(std::string_view name);
    /// The pool object's own transform: free copies are its children.
    [[nodiscard]] engine::Transform& Transform() { return GetTransform(); }

    /// Fields: "recycleBinCollection" (an array of bins, each with `Pool`'s fields),
    /// "cullExcessObjectsInterval", "persistBetweenScenes".
    void ReadFields(engine::FieldReader& reader) override;
    void Awake() override;

private:
    void InitializeRecycleBins();
    engine::Routine CullExcessObjectsRoutine();
    engine::GameObject* SpawnFromBin(std::string_view name, const glm::vec3& position,
                                     const glm::quat& rotation);
    void DespawnToBin(engine::GameObject& copy);

    // Indices into `recycleBinCollection`, so that the bins stay where they are.
    std::unordered_map<const engine::Prefab*, std::size_t> _instanceIdToRecycleBin;
    std::map<std::string, const engine::Prefab*, std::less<>> _poolNameToInstanceId;

    static inline ParticleRunTime _particleRunTime;
};

}  // namespace game
