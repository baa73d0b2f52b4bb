/*
 * Fills a parent transform with pooled boards in one loop, giving each its position, base colour,
 * multiplier and group highlight colour. The build runs in a delayed routine begun by Start, which
 * then deactivates the parent; SetEnable activates it again. A missing parent or an unusable
 * setting is logged and ends the build, and boards placed before that stay in the list.
 */
#include "game/level/ScoreBoardMgr.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/flow/DelayCall.h"
#include "game/level/ScoreBoard.h"
#include "game/tool/pool/ObjPools.h"

namespace game {

void ScoreBoardMgr::ReadFields(engine::FieldReader& reader) {
    reader.Read("_parent", _parent);
    reader.Read("_totalColors", _totalColors);
    reader.Read("_totalTimes", _totalTimes);
    reader.Read("_perCount", _perCount);
}

void ScoreBoardMgr::Start() {
    // SetEnable has to come after this routine has run, because the deactivation at its end would
    // hide the strip again.
    StartRoutine(DelayCall(1.0f, [this] {
        Initi();
        if (auto* parent = _parent.Get()) {
            parent->GetGameObject().SetActive(false);
        }
    }));
}

void ScoreBoardMgr::Initi() {
    _bords.clear();
    engine::Transform* parent = _parent.Get();
    if (parent == nullptr) {
        game::Logger::LogError("ScoreBoardMgr: no parent for the score boards");
        return;
    }
    // The loop divides by this count, so zero must not get past here.
    if (_perCount < 1) {
        game::Logger::LogError("ScoreBoardMgr: boards per colour must be at least 1, not {}", _perCount);
        return;
    }
    for (std::int32_t i = 0; i < _totalTimes; ++i) {
        // With `_perCount` 5, boards 0 to 4 take colour 0 and board 5 starts colour 1, so 12
        // boards need three colours.
        const auto group = static_cast<std::size_t>(i / _perCount);
        if (group >= _totalColors.size()) {
            game::Logger::LogError("ScoreBoardMgr: no highlight colour for board {} (group {})", i, group);
            return;
        }
        engine::GameObject* board = ObjPools::Instance()->Spawn("ScoreBoard");
        if (board == nullptr) {
            game::Logger::LogError("ScoreBoardMgr: the pool has no template \"ScoreBoard\"");
            return;
        }
        auto& transform = board->GetTransform();
        transform.SetParent(parent, false);
        transform.SetLocalPose({SideOffset, 0.0f, Spacing * static_cast<float>(i)}, glm::quat(1, 0, 0, 0),
                               glm::vec3(1.0f));
        const engine::Color& origin = i % 2 == 0 ? Color1 : Color2;
        // The index starts at 0, hence the + 1: board 9 gets 1 + 10 * 0.1 = 2.0.
        const float multiplier = 1.0f + static_cast<float>(i + 1) * 0.1f;
        if (auto* script = board->GetComponent<ScoreBoard>()) {
            script->Initi(multiplier, origin, _totalColors[group]);
        } else {
            game::Logger::LogError("ScoreBoardMgr: the \"ScoreBoard\" template carries no ScoreBoard");
        }
        _bords.emplace_back(board);
    }
}

void ScoreBoardMgr::SetEnable() {
    if (auto* parent = _parent.Get()) {
        parent->GetGameObject().SetActive(true);
    }
}

}  // namespace game
