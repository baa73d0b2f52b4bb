#pragma once

#include "game/flow/Singleton.h"
#include "game/tool/pool/TemplatePool.h"

#include <string_view>

namespace game {

/// The pool of particle-effect templates, every template of "Effects/". A scene singleton; free lists
/// longer than `OriginCount` are cut back to it every 10 seconds of game time, oldest first.
class EffectPools final : public Singleton<EffectPools> {
public:
    static constexpr std::string_view Path = "Effects/";

    /// Copies pre-filled per template, and free copies kept when trimming.
    int OriginCount = 0;

    /// A copy of the template `str`, active and detached. Before the template's pre-fill a direct load
    /// from "Effects/", named `str` and left as the template has it. Null for an unknown template.
    [[nodiscard]] engine::GameObject* Spawn(std::string_view str) { return _pool.Spawn(str); }
    /// As `ObjPools::DeSpawn`.
    void DeSpawn(engine::GameObject* obj, float delay = 0.0f) { _pool.DeSpawn(obj, delay); }

    [[nodiscard]] const TemplatePool& Templates() const { return _pool; }

    /// Fields: "OriginCount".
    void ReadFields(engine::FieldReader& reader) override;
    void OnEnable() override { _pool.Start(OriginCount); }
    void Update() override { _pool.Trim(); }

private:
    TemplatePool _pool{*this, TemplatePoolKind::Effect, std::string(Path)};
};

}  // namespace game
