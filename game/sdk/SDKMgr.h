#pragma once

#include "game/flow/Singleton.h"

namespace game {

/// The screens' analytics facade: reports to the social service and the game-analytics service with
/// the looped level (the level scene's index); the score is not sent. Keeps no state of its own.
class SDKMgr : public Singleton<SDKMgr> {
public:
    /// Called by the game manager when the main scene starts.
    void OnGameStart();
    void SendStart(int levelId, int score);
    void SendReStart(int levelId, int score);
    void SendFailed(int levelId, int score);
    void SendComplete(int levelId, int score);
};

}  // namespace game
