#include "game/crowd/BallScene.h"

#include "engine/core/GameObject.h"
#include "game/tool/pool/ObjPools.h"

namespace game {

void DetachToPoolScene(engine::GameObject& ball) {
    auto& transform = ball.GetTransform();
    auto* pools = ObjPools::Instance();
    if (pools != nullptr && &pools->GetGameObject().GetScene() != &ball.GetScene()) {
        // Through the pool object: a re-parent into another scene moves the ball there.
        transform.SetParent(&pools->GetTransform(), true);
    }
    transform.SetParent(nullptr, true);
}

}  // namespace game
