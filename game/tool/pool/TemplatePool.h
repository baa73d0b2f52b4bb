#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game {

/// The points where the three template pools differ.
enum class TemplatePoolKind {
    Obj,        ///< a name without a free list is loaded directly and copied under the engine's copy name
    Effect,     ///< as Obj, but the direct copy is named after the template; free lists are trimmed
    Explosion,  ///< a name without a free list is refused with an error line; free lists are trimmed
};

/// The shared workings of `ObjPools`, `EffectPools` and `ExplosionPools`: free copies of every
/// template of one resource folder, kept under the owning component's object, by template name.
/// Handed-out copies are not tracked. Main thread only.
class TemplatePool {
public:
    /// Seconds of game time between two trims of the effect pools.
    static constexpr float _killTime = 10.0f;

    /// `owner` runs the fill and the delayed give-backs and holds the free copies; it must outlive this.
    TemplatePool(engine::Component& owner, TemplatePoolKind kind, std::string folder);

    /// Loads every template of the folder and starts filling `originCount` copies of each, one template
    /// per frame; `onFilled` (optional) runs when all are done. Later calls do nothing.
    void Start(int originCount, std::function<void()> onFilled = {});

    /// A copy of the template `str`, active and detached to the scene root, or null.
    [[nodiscard]] engine::GameObject* Spawn(std::string_view str);
    /// Gives `obj` back, at once when `delay` is exactly 0, else after `delay` seconds of game time.
    /// An object whose name has no free list is destroyed at once. Nothing for null.
    void DeSpawn(engine::GameObject* obj, float delay);
    /// Cuts every free list to `OriginCount` (oldest first) once `_killTime` has passed since the last
    /// trim. The effect pools call it every frame; it costs one clock read until a trim is due.
    void Trim();

    [[nodiscard]] const std::vector<std::shared_ptr<engine::Prefab>>& TemplateList() const {
        return _templateList;
    }
    [[nodiscard]] int OriginCount() const { return _originCount; }
    [[nodiscard]] bool HasFreeList(std::string_view name) const { return _cache.find(name) != _cache.end(); }
    /// Free copies of `name` still alive; walks the list.
    [[nodiscard]] std::size_t FreeCount(std::string_view name) const;
    [[nodiscard]] bool IsFilled() const { return _filled; }

private:
    struct FreeCopy {
        engine::Ref<engine::GameObject> object;
        const engine::LifeToken* key;  // kept alive by `object`, so it names this copy alone
    };
    // The free lists and the key set take their blocks and nodes from `_nodes`, which keeps what they
    // give back for reuse: a steady cycle of spawns and give-backs (the crowd's balls) allocates
    // nothing once the lists have grown.
    using FreeList = std::pmr::deque<FreeCopy>;

    engine::Routine Fill(std::function<void()> onFilled);
    engine::GameObject* SpawnWithoutFreeList(std::string_view str);
    engine::GameObject* TakeOldest(FreeList& list);
    void GiveBack(const engine::Ref<engine::GameObject>& target);
    void Append(FreeList& list, engine::GameObject& copy);
    void DropDestroyed(FreeList& list);
    [[nodiscard]] float GameTime() const;

    engine::Component& _owner;
    TemplatePoolKind _kind;
    std::string _folder;
    int _originCount = 0;
    bool _started = false;
    bool _filled = false;
    std::vector<std::shared_ptr<engine::Prefab>> _templateList;
    std::pmr::unsynchronized_pool_resource _nodes;
    std::map<std::string, FreeList, std::less<>> _cache;
    std::map<std::string, std::shared_ptr<engine::Prefab>, std::less<>> _originCache;
    std::pmr::unordered_set<const engine::LifeToken*> _freeKeys{&_nodes};
    float _curTime = 0.0f;
};

}  // namespace game
