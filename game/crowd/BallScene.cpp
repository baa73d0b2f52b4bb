#include "game/crowd/BallScene.h"

#include "engine/core/GameObject.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/tool/pool/ObjPools.h"

namespace game {

void DetachToPoolScene(engine::GameObject& ball) {
    // Off its bone the figure can no longer draw it from its slot.
    if (auto* fly = ball.GetComponent<BodyPartFly>()) {
        // Ends a glide where it has got to: the re-parenting below writes the transform, which a
        // glide into a slot would overwrite with the figure's copy.
        fly->StopFlying();
        if (fly->Holder() != nullptr) {
            fly->Holder()->StopDrawing(fly->HolderSlot());
        }
    }
    auto& transform = ball.GetTransform();
    auto* pools = ObjPools::Instance();
    if (pools != nullptr && &pools->GetGameObject().GetScene() != &ball.GetScene()) {
        // Through the pool object: a re-parent into another scene moves the ball there.
        transform.SetParent(&pools->GetTransform(), true);
    }
    transform.SetParent(nullptr, true);
}

}  // namespace game
