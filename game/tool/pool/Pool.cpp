/*
 * Keeps the free copies of one template on a stack and hands them out again in place of new ones.
 * `Initialize` sets the owner and fills the stack, `Spawn` pops from it and allocates more when it
 * runs dry, and `Despawn` pushes a copy back. A set of life-token keys mirrors the stack, so a
 * push or a pop must change both. Until `Initialize` has run there is no owner, and nothing is
 * allocated or culled.
 */
#include "game/tool/pool/Pool.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/flow/Logger.h"
#include "game/tool/pool/Pools.h"

#include <algorithm>

namespace game {

void Pool::ReadFields(engine::FieldReader& reader) {
    reader.Read("Template", Template);
    reader.Read("InstancesToPreallocate", InstancesToPreallocate);
    reader.Read("InstancesToAllocateIfEmpty", InstancesToAllocateIfEmpty);
    reader.Read("ImposeHardLimit", ImposeHardLimit);
    reader.Read("HardLimit", HardLimit);
    reader.Read("CullExcessTemplates", CullExcessTemplates);
    reader.Read("InstancesToMaintainInPool", InstancesToMaintainInPool);
    reader.Read("CullInterval", CullInterval);
    reader.Read("AutomaticallyRecycleParticleSystems", AutomaticallyRecycleParticleSystems);
}

const std::string& Pool::Name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return Template ? Template->Name() : none;
}

void Pool::Initialize(Pools& owner) {
    _owner = &owner;
    _gameObjectPool.clear();
    _freeKeys.clear();
    AllocateGameObjects(InstancesToPreallocate);
}

void Pool::AllocateGameObjects(int count) {
    const int free = static_cast<int>(_gameObjectPool.size());
    // Counts free copies only, not those handed out: with 3 free, a limit of 5 and 4 wanted, 4 + 3
    // exceeds 5, so 2 are made. With more free than the limit the count turns negative and the
    // loop makes none.
    if (ImposeHardLimit && count + free > HardLimit) {
        count = HardLimit - free;
    }
    if (_owner == nullptr || !Template) {
        return;
    }
    engine::World& world = _owner->GetWorld();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(*Template, world, &_owner->Transform());
        if (copy == nullptr) {
            return;  // the template is unusable; Instantiate said why
        }
        // Replaces the name `Instantiate` gave, because `Pools::DespawnToBin` looks the bin up by
        // the copy's exact name.
        copy->SetName(Template->Name());
        copy->SetActive(false);
        Push(*copy);
    }
}

engine::GameObject* Pool::Spawn() {
    engine::GameObject* copy = nullptr;
    // Each round either pops one entry or allocates; new copies are pushed like given-back ones
    // and popped in the next round.
    while (copy == nullptr) {
        if (ImposeHardLimit && _spawnedInstanceCount >= HardLimit) {
            return nullptr;
        }
        if (!_gameObjectPool.empty()) {
            FreeCopy top = _gameObjectPool.back();
            _gameObjectPool.pop_back();
            _freeKeys.erase(top.key);
            // A free copy that something else destroyed is passed over, not handed out.
            if (engine::GameObject* live = top.object.Get(); live != nullptr && !live->IsDestroying()) {
                ++_spawnedInstanceCount;
                copy = live;
            }
            continue;
        }
        // Without this check an allocation that adds nothing would keep the loop running for ever.
        const std::size_t before = _gameObjectPool.size();
        AllocateGameObjects(std::max(InstancesToAllocateIfEmpty, 1));
        if (_gameObjectPool.size() == before) {
            return nullptr;  // no template, or a hard limit with nothing free
        }
    }
    if (AutomaticallyRecycleParticleSystems) {
        if (auto runTime = Pools::ParticleRunTimeOf(*copy)) {
            Pools::DespawnAfterDelay(copy, *runTime);
        } else {
            Logger::LogError(
                "automaticallyRecycleParticleSystems is true but there is no ParticleSystem on this "
                "GameObject!");
        }
    }
    return copy;
}

void Pool::Despawn(engine::GameObject& copy) {
    if (_freeKeys.contains(copy.Life().get())) {
        return;
    }
    copy.SetActive(false);
    // Held at 0, since an object that merely shares the template's name can be given back here
    // without having been handed out.
    _spawnedInstanceCount = std::max(_spawnedInstanceCount - 1, 0);
    Push(copy);
}

void Pool::Push(engine::GameObject& copy) {
    FreeCopy entry{engine::Ref<engine::GameObject>(&copy), copy.Life().get()};
    _freeKeys.insert(entry.key);
    _gameObjectPool.push_back(std::move(entry));
}

void Pool::CullExcessObjects() {
    // Dead entries go first, so they do not count towards the surplus.
    DropDestroyed();
    if (!CullExcessTemplates || static_cast<int>(_gameObjectPool.size()) <= InstancesToMaintainInPool) {
        return;
    }
    if (_owner == nullptr) {
        return;
    }
    engine::World& world = _owner->GetWorld();
    const auto now = static_cast<float>(world.GetTime().GameTime());
    // The last cull starts at the lowest float, so the first surplus is culled at once. After a
    // cull at 20 s with an interval of 10, the next needs a time past 30.
    if (!(now > _timeOfLastCull + CullInterval)) {
        return;
    }
    _timeOfLastCull = now;
    for (int counter = InstancesToMaintainInPool; counter <= static_cast<int>(_gameObjectPool.size());
         ++counter) {
        FreeCopy top = _gameObjectPool.back();
        _gameObjectPool.pop_back();
        _freeKeys.erase(top.key);
        if (engine::GameObject* live = top.object.Get()) {
            world.Destroy(*live);
        }
    }
}

int Pool::FreeCount() const {
    return static_cast<int>(
        std::count_if(_gameObjectPool.begin(), _gameObjectPool.end(), [](const FreeCopy& entry) {
            const engine::GameObject* live = entry.object.Get();
            return live != nullptr && !live->IsDestroying();
        }));
}

void Pool::DropDestroyed() {
    std::erase_if(_gameObjectPool, [this](const FreeCopy& entry) {
        const engine::GameObject* live = entry.object.Get();
        if (live != nullptr && !live->IsDestroying()) {
            return false;
        }
        // The entry kept the token alive. A key left behind could match a later copy whose token
        // gets the same address, and that copy would then pass for free.
        _freeKeys.erase(entry.key);
        return true;
    });
}

}  // namespace game
