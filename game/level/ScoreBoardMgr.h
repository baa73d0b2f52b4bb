#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Builds the finish strip of score boards one second into the level, hidden, and shows it at the
/// sprint line. Boards come from the object pool under the template name "ScoreBoard".
class ScoreBoardMgr final : public Singleton<ScoreBoardMgr> {
public:
    /// Base colour of the even-numbered boards (dark grey).
    static constexpr engine::Color Color1{0.4716981f, 0.4605731f, 0.4672697f, 1.0f};
    /// Base colour of the odd-numbered boards (light grey).
    static constexpr engine::Color Color2{0.5580278f, 0.5660378f, 0.5650294f, 1.0f};
    /// Units between two boards along the track, and their offset to the -x side of `_parent`.
    static constexpr float Spacing = 10.0f;
    static constexpr float SideOffset = -8.0f;

    /// Builds `_totalTimes` boards under `_parent`, labelled X1.1, X1.2, ... in colour groups of
    /// `_perCount`.
    void Initi();
    /// Shows the strip.
    void SetEnable();

    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& Bords() const { return _bords; }

    /// Fields: "_parent", "_totalColors", "_totalTimes", "_perCount".
    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Transform> _parent;
    std::vector<engine::Color> _totalColors;
    std::int32_t _totalTimes = 0;
    std::int32_t _perCount = 1;
    std::vector<engine::Ref<engine::GameObject>> _bords;
};

}  // namespace game
