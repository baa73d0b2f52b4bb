/*
 * When a collider belonging to the crowd enters, turns off the crowd's horizontal control and then
 * has the score-board manager show its strip.
 */
#include "game/level/SprintLineTrigger.h"

#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/CrowdContact.h"
#include "game/level/ScoreBoardMgr.h"

namespace game {

void SprintLineTrigger::OnTriggerEnter(engine::Collider& other) {
    if (VoxelPlayerMgr* crowd = CrowdOf(other)) {
        crowd->SetIsControlHorizontal(false);
        ScoreBoardMgr::Instance()->SetEnable();
    }
}

}  // namespace game
