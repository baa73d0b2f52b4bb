#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/control/CameraAdaptation.h"
#include "game/control/CameraFollow.h"
#include "game/level/ColliderEntityRandom.h"
#include "game/level/DynamicObject.h"
#include "game/level/Enemy.h"
#include "game/level/ScoreBoard.h"
#include "game/level/ScoreBoardMgr.h"

namespace game {

void RegisterLevelTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<DynamicObject>("DynamicObject");
    registry.Register<ColliderEntityRandom>("ColliderEntityRandom");
    registry.Register<Enemy>("Enemy");
    registry.Register<ScoreBoard>("ScoreBoard");
    registry.Register<ScoreBoardMgr>("ScoreBoardMgr");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraAdaptation>("CameraAdaptation");
}

}  // namespace game
