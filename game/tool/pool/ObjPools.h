#pragma once

#include "game/flow/Singleton.h"
#include "game/tool/pool/TemplatePool.h"

#include <string_view>

namespace game {

/// The pool of the track's and the crowd's templates ("BlueSphere", "ScoreBoard", ...), every
/// template of "Prefab/Objs/". A scene singleton; `OriginCount` comes from the scene that holds it.
class ObjPools final : public Singleton<ObjPools> {
public:
    /// The resource folder of its templates.
    static constexpr std::string_view Path = "Prefab/Objs/";

    /// Copies pre-filled per template.
    int OriginCount = 0;

    /// A copy of the template `str`, active and detached to the scene root. Before the template's
    /// pre-fill (or with `OriginCount` 0) a direct load from "Prefab/Objs/", whose copy keeps the
    /// engine's copy name and is destroyed when given back. Null for an unknown template.
    [[nodiscard]] engine::GameObject* Spawn(std::string_view str) { return _pool.Spawn(str); }
    /// Gives `obj` back now (`delay` exactly 0) or after `delay` seconds of game time; an object that
    /// belongs to no free list is destroyed at once. Giving a copy back twice lists it once.
    void DeSpawn(engine::GameObject* obj, float delay = 0.0f) { _pool.DeSpawn(obj, delay); }

    [[nodiscard]] const TemplatePool& Templates() const { return _pool; }

    /// Fields: "OriginCount".
    void ReadFields(engine::FieldReader& reader) override;
    void OnEnable() override { _pool.Start(OriginCount); }

private:
    TemplatePool _pool{*this, TemplatePoolKind::Obj, std::string(Path)};
};

}  // namespace game
