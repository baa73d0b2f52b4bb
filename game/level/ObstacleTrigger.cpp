/*
 * Filters trigger contacts down to objects tagged "BodyPart" and, unless the crowd is invincible,
 * hands each one to its own BodyPartFly with a knock-off direction.
 */
#include "game/level/ObstacleTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/KnockOff.h"

namespace game {

void ObstacleTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& ball = other.GetGameObject();
    if (!ball.CompareTag("BodyPart")) {
        return;
    }
    const glm::vec3 dir = KnockOffDirection(GetWorld().GetRandom());
    // With no crowd instance the ball is still knocked off; only an existing, invincible crowd
    // spares it.
    if (const auto* crowd = VoxelPlayerMgr::Instance(); crowd != nullptr && crowd->Invincible()) {
        return;
    }
    if (auto* fly = ball.GetComponent<BodyPartFly>()) {
        fly->Remove(ball, dir, true);
    }
}

}  // namespace game
