#pragma once

#include "game/flow/Singleton.h"
#include "game/tool/pool/TemplatePool.h"

#include <functional>
#include <string_view>

namespace game {

/// The pool of explosion templates, every template of "Explosions/". A scene singleton; free lists
/// longer than `OriginCount` are cut back to it every 10 seconds of game time, oldest first.
class ExplosionPools final : public Singleton<ExplosionPools> {
public:
    static constexpr std::string_view Path = "Explosions/";

    /// Copies pre-filled per template, and free copies kept when trimming.
    int OriginCount = 0;
    /// Called once every template is pre-filled (optional).
    std::function<void()> InitiCallBack;

    /// A copy of the template `str`, active and detached; null, with an error line, for a name that has
    /// no free list yet (before its pre-fill, or unknown).
    [[nodiscard]] engine::GameObject* Spawn(std::string_view str) { return _pool.Spawn(str); }
    /// As `ObjPools::DeSpawn`.
    void DeSpawn(engine::GameObject* obj, float delay = 0.0f) { _pool.DeSpawn(obj, delay); }

    [[nodiscard]] const TemplatePool& Templates() const { return _pool; }

    /// Fields: "OriginCount".
    void ReadFields(engine::FieldReader& reader) override;
    void OnEnable() override;
    void Update() override { _pool.Trim(); }

private:
    TemplatePool _pool{*this, TemplatePoolKind::Explosion, std::string(Path)};
};

}  // namespace game
