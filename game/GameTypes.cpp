/*
 * Fills the engine's type registry with the game's component classes, some directly and the rest
 * through one function per group, then gives the pools a way to work out how long an effect plays.
 */
#include "game/GameTypes.h"

#include "engine/render/ParticleEmitter.h"
#include "game/control/PlayerMoveGUI.h"
#include "game/control/PlayerMovePart.h"
#include "game/crowd/CrowdTypes.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GameTypeRegistry.h"
#include "game/level/LevelTypes.h"
#include "game/sdk/SdkTypes.h"
#include "game/tool/anim/AnimatorStateMachineUtil.h"
#include "game/tool/audio/AudioTypes.h"
#include "game/tool/loader/LoaderTypes.h"
#include "game/tool/pool/PoolTypes.h"
#include "game/tool/pool/Pools.h"
#include "game/ui/UITypes.h"
#include "game/ui/panels/PanelTypes.h"

namespace game {

void RegisterGameTypes() {
    // The string is the name that scene files and templates use for the class, so it must stay in
    // step with them.
    RegisterGameType<GameMgr>("GameMgr");
    RegisterGameType<GameConfig>("GameConfig");
    RegisterGameType<PlayerMovePart>("PlayerMovePart");
    RegisterGameType<PlayerMoveGUI>("PlayerMoveGUI");
    RegisterGameType<AnimatorStateMachineUtil::AnimatorStateMachineUtil>("AnimatorStateMachineUtil");
    RegisterAudioTypes();
    RegisterCrowdTypes();
    RegisterSdkTypes();
    RegisterPoolTypes();
    RegisterLoaderTypes();
    RegisterLevelTypes();
    RegisterUITypes();
    RegisterPanelTypes();
    // A pooled effect goes back once its emitter has played out: its duration plus one lifetime.
    Pools::SetParticleRunTime([](engine::GameObject& object) -> std::optional<float> {
        // A duration of 2 and a start lifetime of 0.5 give 2.5, because a particle born at the
        // last moment still has its whole lifetime ahead.
        if (const auto* emitter = object.GetComponent<engine::ParticleEmitter>()) {
            return emitter->Duration() + emitter->StartLifetime();
        }
        // Without an emitter there is no run time to report, which is not the same as a run time
        // of 0.
        return std::nullopt;
    });
}

}  // namespace game
