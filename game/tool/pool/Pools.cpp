/*
 * Runs a set of recycle bins and routes each spawn and give-back to the right one by template
 * name. `ReadFields` builds the bins, and `Awake` then fills them and starts the culling routine.
 * The static calls find the one instance and pass the work on; with no instance, spawning gives
 * null and giving back does nothing. The lookup maps hold indices into the bin vector, so bins
 * must not be added, removed or reordered after `Awake`.
 */
#include "game/tool/pool/Pools.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/flow/DelayCall.h"
#include "game/flow/Logger.h"

#include <string>

namespace game {

void Pools::ReadFields(engine::FieldReader& reader) {
    reader.Read("cullExcessObjectsInterval", cullExcessObjectsInterval);
    reader.Read("persistBetweenScenes", persistBetweenScenes);
    const nlohmann::json* bins = reader.Raw("recycleBinCollection");
    if (bins == nullptr) {
        return;
    }
    if (!bins->is_array()) {
        Logger::LogError("Pools: field 'recycleBinCollection': expected an array of recycle bins");
        return;
    }
    // Reached only for a proper array, so a missing or malformed field leaves the bins that were
    // there before.
    recycleBinCollection.clear();
    engine::Resources* resources = GetWorld().GetServices().resources;
    for (std::size_t i = 0; i < bins->size(); ++i) {
        engine::FieldReader binReader((*bins)[i], nullptr, resources,
                                      "Pools: recycleBinCollection[" + std::to_string(i) + "]");
        Pool bin;
        bin.ReadFields(binReader);
        recycleBinCollection.push_back(std::move(bin));
    }
}

void Pools::Awake() {
    InitializeRecycleBins();
    PersistBetweenScenes = persistBetweenScenes;
    if (persistBetweenScenes) {
        GetWorld().DontDestroyOnLoad(GetGameObject());
    }
    // Comes after the bins are initialized, since the routine walks them.
    if (cullExcessObjectsInterval > 0.0f) {
        StartRoutine(CullExcessObjectsRoutine());
    }
}

void Pools::InitializeRecycleBins() {
    for (std::size_t i = 0; i < recycleBinCollection.size(); ++i) {
        Pool& bin = recycleBinCollection[i];
        // A bin without a template is never entered in the maps, so no name leads to it.
        if (!bin.Template) {
            continue;
        }
        // Checked before `Initialize`, so an ignored duplicate makes no copies and the first bin
        // of that name keeps serving it.
        if (_poolNameToInstanceId.contains(bin.Name())) {
            Logger::LogError("Pools: a second recycle bin for '{}' is ignored", bin.Name());
            continue;
        }
        bin.Initialize(*this);
        _instanceIdToRecycleBin[bin.Template.get()] = i;
        _poolNameToInstanceId.emplace(bin.Name(), bin.Template.get());
    }
}

engine::Routine Pools::CullExcessObjectsRoutine() {
    for (;;) {
        for (auto& bin : recycleBinCollection) {
            bin.CullExcessObjects();
        }
        // This sets how often bins are asked; each bin also applies its own `CullInterval`. With
        // passes about every 10 s and a bin interval of 25, a bin that has a surplus each time is
        // culled at about 0, 30 and 60 s.
        co_await engine::WaitSeconds{cullExcessObjectsInterval};
    }
}

Pool* Pools::FindBin(std::string_view name) {
    // Goes from name to template to index. The map's transparent comparison lets a `string_view`
    // be looked up without building a string.
    auto named = _poolNameToInstanceId.find(name);
    if (named == _poolNameToInstanceId.end()) {
        return nullptr;
    }
    auto bin = _instanceIdToRecycleBin.find(named->second);
    return bin != _instanceIdToRecycleBin.end() ? &recycleBinCollection[bin->second] : nullptr;
}

std::optional<float> Pools::ParticleRunTimeOf(engine::GameObject& copy) {
    return _particleRunTime ? _particleRunTime(copy) : std::nullopt;
}

engine::GameObject* Pools::Spawn(std::string_view name, const glm::vec3& position,
                                 const glm::quat& rotation) {
    Pools* pools = Instance();
    return pools != nullptr ? pools->SpawnFromBin(name, position, rotation) : nullptr;
}

engine::GameObject* Pools::SpawnFromBin(std::string_view name, const glm::vec3& position,
                                        const glm::quat& rotation) {
    Pool* bin = FindBin(name);
    if (bin == nullptr) {
        Logger::LogError("attempted to spawn a GameObject from recycle bin (" + std::string(name) +
                         ") but there is no recycle bin setup for it");
        return nullptr;
    }
    engine::GameObject* copy = bin->Spawn();
    if (copy == nullptr) {
        return nullptr;
    }
    engine::Transform& transform = copy->GetTransform();
    transform.SetParent(nullptr);
    transform.SetPositionAndRotation(position, rotation);
    // Activated last, so the copy is already detached and in its place when it becomes active.
    copy->SetActive(true);
    return copy;
}

void Pools::Despawn(engine::GameObject* copy) {
    if (copy == nullptr) {
        return;
    }
    if (Pools* pools = Instance()) {
        pools->DespawnToBin(*copy);
    }
}

void Pools::DespawnToBin(engine::GameObject& copy) {
    // A copy renamed since it was spawned no longer finds its bin and is destroyed.
    Pool* bin = FindBin(copy.Name());
    if (bin == nullptr) {
        GetWorld().Destroy(copy);
        return;
    }
    bin->Despawn(copy);
    copy.GetTransform().SetParent(&GetTransform());
}

void Pools::DespawnAfterDelay(engine::GameObject* copy, float delayInSeconds) {
    if (copy == nullptr) {
        return;
    }
    Pools* pools = Instance();
    if (pools == nullptr) {
        return;
    }
    // The routine runs on the pool object, not on the copy, and holds a `Ref` so that it can tell
    // whether the copy still exists.
    pools->StartRoutine(DelayCall(delayInSeconds, [target = engine::Ref<engine::GameObject>(copy)] {
        // The copy may have gone with its scene while the delay ran.
        if (engine::GameObject* live = target.Get(); live != nullptr && !live->IsDestroying()) {
            Despawn(live);
        }
    }));
}

}  // namespace game
