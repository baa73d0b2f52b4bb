#include "game/crowd/BallScene.h"

#include "engine/core/GameObject.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/tool/pool/ObjPools.h"

namespace game {

void DetachToPoolScene(engine::GameObject& ball) {
    // Off its bone the figure can no longer draw it from its slot.
    if (auto* fly = ball.GetComponent<BodyPartFly>()) {
        fly->SyncTransform();  // the world position that stays is where the glide has got to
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
