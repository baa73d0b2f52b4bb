/*
 * Keeps a queue of free copies for each template of a folder, reused oldest first. `Start` loads
 * the templates and launches `Fill`, which builds the queues over several frames; until a
 * template's queue exists, `Spawn` falls back on the rule of the pool's kind. `DeSpawn` finds the
 * queue by the object's name, so that name decides between reuse and destruction. `_freeKeys`
 * mirrors the contents of the queues, and whatever adds or removes an entry must update it too.
 */
#include "game/tool/pool/TemplatePool.h"

#include "engine/core/World.h"
#include "game/flow/DelayCall.h"
#include "game/flow/Logger.h"
#include "game/tool/loader/AssetManager.h"

#include <utility>

namespace game {

namespace {

// An object already marked for destruction counts as gone, even while its pointer can still be
// reached.
bool IsLive(const engine::GameObject* object) {
    return object != nullptr && !object->IsDestroying();
}

std::string_view KindName(TemplatePoolKind kind) {
    switch (kind) {
        case TemplatePoolKind::Obj:
            return "ObjPools";
        case TemplatePoolKind::Effect:
            return "EffectPools";
        case TemplatePoolKind::Explosion:
            return "ExplosionPools";
    }
    return "TemplatePool";
}

}  // namespace

// Only stores its arguments: the pools pass `*this` from a member initializer, while the component
// is still being built, so `owner` must not be used before `Start`.
TemplatePool::TemplatePool(engine::Component& owner, TemplatePoolKind kind, std::string folder)
    : _owner(owner), _kind(kind), _folder(std::move(folder)) {
}

void TemplatePool::Start(int originCount, std::function<void()> onFilled) {
    // `OnEnable` can run more than once; a second fill would drop the existing queues and their
    // keys.
    if (_started) {
        return;
    }
    _started = true;
    _originCount = originCount;
    _templateList = AssetManager::LoadAllAssetsSync<engine::Prefab>(_folder);
    _cache.clear();
    _originCache.clear();
    _freeKeys.clear();
    for (const auto& prefab : _templateList) {
        // If two templates share a name, the later one in the list replaces the earlier.
        _originCache.insert_or_assign(prefab->Name(), prefab);
    }
    _owner.StartRoutine(Fill(std::move(onFilled)));
    // Counts from the start, so the first trim comes more than `_killTime` seconds later.
    _curTime = GameTime();
}

engine::Routine TemplatePool::Fill(std::function<void()> onFilled) {
    engine::World& world = _owner.GetWorld();
    for (const auto& prefab : _templateList) {
        for (int i = 0; i < _originCount; ++i) {
            engine::GameObject* copy = engine::Instantiate(*prefab, world, &_owner.GetTransform());
            if (copy == nullptr) {
                break;  // the template is unusable; Instantiate said why
            }
            copy->SetActive(false);
            copy->SetName(prefab->Name());
            // The queue is created with its first copy. With an origin count of 0 or an unusable
            // template there is none, and the name stays on the path of `SpawnWithoutFreeList`.
            Append(_cache.try_emplace(prefab->Name(), &_nodes).first->second, *copy);
        }
        // Spreads the cost: 3 templates with a count of 4 make 4 copies in each of three steps,
        // and `_filled` is set after the third wait.
        co_await engine::NextFrame{};
    }
    _filled = true;
    if (onFilled) {
        onFilled();
    }
}

engine::GameObject* TemplatePool::Spawn(std::string_view str) {
    auto list = _cache.find(str);
    if (list == _cache.end()) {
        return SpawnWithoutFreeList(str);
    }
    if (engine::GameObject* copy = TakeOldest(list->second)) {
        if (_kind == TemplatePoolKind::Obj) {
            copy->SetName(std::string(str));
        }
        copy->SetActive(true);
        copy->GetTransform().SetParent(nullptr);
        return copy;
    }
    // The queue exists but is empty, so a new copy is made from the loaded template. It joins the
    // queue when given back, which can then grow past the origin count.
    auto origin = _originCache.find(str);
    if (origin == _originCache.end()) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*origin->second, _owner.GetWorld());
    if (copy != nullptr) {
        // Named after the template so that `DeSpawn` can find the queue.
        copy->SetName(std::string(str));
    }
    return copy;
}

engine::GameObject* TemplatePool::SpawnWithoutFreeList(std::string_view str) {
    if (_kind == TemplatePoolKind::Explosion) {
        Logger::LogError("attempted to spawn a GameObject from recycle bin (" + std::string(str) +
                         ") but there is no recycle bin setup for it");
        return nullptr;
    }
    // For "BlueSphere" in `ObjPools` this gives "Prefab/Objs/BlueSphere".
    const std::string path = _folder + std::string(str);
    auto prefab = AssetManager::LoadAsset<engine::Prefab>(path);
    if (!prefab) {
        Logger::LogError("{}: no template at '{}'", KindName(_kind), path);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab, _owner.GetWorld());
    if (copy == nullptr) {
        return nullptr;
    }
    if (_kind == TemplatePoolKind::Obj) {
        copy->SetActive(true);  // keeps the engine's copy name, so giving it back destroys it
    } else {
        // With this name the copy joins the queue on its return if the fill has made one by then;
        // otherwise it is destroyed.
        copy->SetName(std::string(str));
    }
    return copy;
}

engine::GameObject* TemplatePool::TakeOldest(FreeList& list) {
    // Free copies that something else destroyed are dropped on the way, never handed out.
    while (!list.empty()) {
        FreeCopy entry = std::move(list.front());
        list.pop_front();
        // A key left in the set would make `GiveBack` take the handed-out copy for a free one and
        // ignore its return.
        _freeKeys.erase(entry.key);
        if (engine::GameObject* live = entry.object.Get(); IsLive(live)) {
            return live;
        }
    }
    return nullptr;
}

void TemplatePool::DeSpawn(engine::GameObject* obj, float delay) {
    if (obj == nullptr) {
        return;
    }
    // Tested before the delay is looked at, so such an object goes at once even when a delay was
    // asked for.
    if (!HasFreeList(obj->Name())) {
        _owner.GetWorld().Destroy(*obj);
        return;
    }
    engine::Ref<engine::GameObject> target(obj);
    if (delay == 0.0f) {
        GiveBack(target);
        return;
    }
    _owner.StartRoutine(DelayCall(delay, [this, target] { GiveBack(target); }));
}

void TemplatePool::GiveBack(const engine::Ref<engine::GameObject>& target) {
    engine::GameObject* obj = target.Get();
    // Covers a copy destroyed during the delay and one given back twice: after `DeSpawn(obj, 2)`
    // and then `DeSpawn(obj)`, the delayed call finds the key and stops.
    if (!IsLive(obj) || _freeKeys.contains(obj->Life().get())) {
        return;
    }
    auto list = _cache.find(obj->Name());
    if (list == _cache.end()) {
        // Renamed while a delayed give-back waited: no list will take it.
        _owner.GetWorld().Destroy(*obj);
        return;
    }
    Append(list->second, *obj);
    obj->GetTransform().SetParent(&_owner.GetTransform());
    obj->SetActive(false);
}

void TemplatePool::Append(FreeList& list, engine::GameObject& copy) {
    FreeCopy entry{engine::Ref<engine::GameObject>(&copy), copy.Life().get()};
    _freeKeys.insert(entry.key);
    // Added at the back, which leaves the longest-waiting copy at the front for `TakeOldest` and
    // `Trim`.
    list.push_back(std::move(entry));
}

void TemplatePool::Trim() {
    const float now = GameTime();
    if (!(now > _curTime + _killTime)) {
        return;
    }
    // Set to the current time, so a long gap between calls leads to one trim, not several in a
    // row.
    _curTime = now;
    // A negative count becomes 0 here; cast directly it would turn into a huge number and nothing
    // would be trimmed.
    const auto keep = static_cast<std::size_t>(_originCount > 0 ? _originCount : 0);
    engine::World& world = _owner.GetWorld();
    for (auto& [name, list] : _cache) {
        // Must come before the cut: it makes the size count live copies only, and the loop
        // dereferences each entry without a null check. With 12 live copies and 8 to keep, the
        // front 4 are destroyed.
        DropDestroyed(list);
        while (list.size() > keep) {
            FreeCopy oldest = std::move(list.front());
            list.pop_front();
            _freeKeys.erase(oldest.key);
            world.Destroy(*oldest.object.Get());
        }
    }
}

void TemplatePool::DropDestroyed(FreeList& list) {
    std::erase_if(list, [this](const FreeCopy& entry) {
        if (IsLive(entry.object.Get())) {
            return false;
        }
        // The token may be freed along with the entry, so its address must not stay in the set.
        _freeKeys.erase(entry.key);
        return true;
    });
}

std::size_t TemplatePool::FreeCount(std::string_view name) const {
    auto list = _cache.find(name);
    if (list == _cache.end()) {
        return 0;
    }
    // Counts past dead entries without removing them, so the result can be smaller than the queue.
    std::size_t live = 0;
    for (const auto& entry : list->second) {
        live += IsLive(entry.object.Get()) ? 1u : 0u;
    }
    return live;
}

float TemplatePool::GameTime() const {
    return static_cast<float>(_owner.GetWorld().GetTime().GameTime());
}

}  // namespace game
