#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"

#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class FieldReader;
}

namespace game {

class Pools;

/// One recycle bin of `Pools`: inactive copies of one template, configured in the main scene.
/// Every copy carries exactly the template's name, which is how a given-back copy finds its bin.
class Pool {
public:
    /// The template whose copies the bin holds; its asset name is the bin's name.
    std::shared_ptr<engine::Prefab> Template;
    /// Copies made by `Initialize`.
    int InstancesToPreallocate = 5;
    /// Copies made when a spawn finds the bin empty; values below 1 count as 1.
    int InstancesToAllocateIfEmpty = 1;
    bool ImposeHardLimit = false;
    /// Caps the handed-out copies, and the free ones an allocation may bring the bin to.
    int HardLimit = 5;
    bool CullExcessTemplates = false;
    /// Free copies that culling keeps.
    int InstancesToMaintainInPool = 5;
    /// Seconds of game time between two culls of this bin.
    float CullInterval = 10.0f;
    /// Gives a spawned copy back by itself once its particle effect has run.
    bool AutomaticallyRecycleParticleSystems = false;

    /// Reads the fields above, under their own names; "Template" is {"resource": "path"}.
    void ReadFields(engine::FieldReader& reader);

    /// The template's name; empty without a template.
    [[nodiscard]] const std::string& Name() const;

    /// Empties the bin and preallocates, parenting the copies to `owner`'s object.
    void Initialize(Pools& owner);
    /// A free copy (still inactive, still under the pool object), growing the bin when it is empty;
    /// null when a hard limit is reached. Costs one template copy per allocated instance.
    [[nodiscard]] engine::GameObject* Spawn();
    /// Deactivates `copy` and puts it back on top of the stack. A copy that is already free is left
    /// alone, so a late delayed give-back cannot list it twice.
    void Despawn(engine::GameObject& copy);
    /// Destroys surplus free copies, at most once per `CullInterval`.
    void CullExcessObjects();

    /// Free copies still alive.
    [[nodiscard]] int FreeCount() const;
    /// Copies handed out and not given back.
    [[nodiscard]] int SpawnedCount() const { return _spawnedInstanceCount; }

private:
    struct FreeCopy {
        engine::Ref<engine::GameObject> object;
        const engine::LifeToken* key;  // kept alive by `object`, so it names this copy alone
    };

    void AllocateGameObjects(int count);
    void Push(engine::GameObject& copy);
    void DropDestroyed();

    Pools* _owner = nullptr;
    std::vector<FreeCopy> _gameObjectPool;  // a stack: the last one given back on top
    std::unordered_set<const engine::LifeToken*> _freeKeys;
    float _timeOfLastCull = std::numeric_limits<float>::lowest();
    int _spawnedInstanceCount = 0;
};

}  // namespace game
