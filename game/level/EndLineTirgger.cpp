/*
 * Asks the game manager, if the world has one, for the Battle state when something belonging to
 * the crowd enters.
 */
#include "game/level/EndLineTirgger.h"

#include "engine/core/World.h"
#include "game/flow/GameMgr.h"
#include "game/level/CrowdContact.h"

namespace game {

void EndLineTirgger::OnTriggerEnter(engine::Collider& other) {
    if (CrowdOf(other) == nullptr) {
        return;
    }
    if (auto* mgr = GetWorld().FindObjectOfType<GameMgr>()) {
        mgr->ChangeState(GameState::Battle);
    }
}

}  // namespace game
