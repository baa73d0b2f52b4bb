/*
 * Ties each component class of the level, and the two camera components, to a name in the global
 * type registry. It holds no state of its own and does its work in a single call.
 */
#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/control/CameraAdaptation.h"
#include "game/control/CameraFollow.h"
#include "game/level/ColliderEntityRandom.h"
#include "game/level/ColorTirgger.h"
#include "game/level/ColourVoxelTirgger.h"
#include "game/level/DynamicObject.h"
#include "game/level/EndLineTirgger.h"
#include "game/level/Enemy.h"
#include "game/level/MathDoor.h"
#include "game/level/NumberWallTirgger.h"
#include "game/level/ObstacleTrigger.h"
#include "game/level/PaintKettleTrigger.h"
#include "game/level/ScoreBoard.h"
#include "game/level/ScoreBoardMgr.h"
#include "game/level/SprintLineTrigger.h"
#include "game/level/VoxelDoorTrigger.h"

namespace game {

// A class added to the level needs a line here to be known to the registry by name. The strings
// are spelled exactly like the classes, odd spellings included; `LevelValidator` looks for several
// of the same strings in the scene file, so a renamed entry has to change there too.
void RegisterLevelTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<DynamicObject>("DynamicObject");
    registry.Register<ColliderEntityRandom>("ColliderEntityRandom");
    registry.Register<Enemy>("Enemy");
    registry.Register<ScoreBoard>("ScoreBoard");
    registry.Register<ScoreBoardMgr>("ScoreBoardMgr");
    registry.Register<MathDoor>("MathDoor");
    registry.Register<VoxelDoorTrigger>("VoxelDoorTrigger");
    registry.Register<NumberWallTirgger>("NumberWallTirgger");
    registry.Register<ObstacleTrigger>("ObstacleTrigger");
    registry.Register<ColorTirgger>("ColorTirgger");
    registry.Register<PaintKettleTrigger>("PaintKettleTrigger");
    registry.Register<ColourVoxelTirgger>("ColourVoxelTirgger");
    registry.Register<SprintLineTrigger>("SprintLineTrigger");
    registry.Register<EndLineTirgger>("EndLineTirgger");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraAdaptation>("CameraAdaptation");
}

}  // namespace game
