#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "game/flow/GameState.h"
#include "game/flow/Singleton.h"
#include "game/flow/StateMachine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class CameraFollow;
class ConfigDataMgr;
class Enemy;
class VoxelPlayerMgr;

/// The conductor of the game: owns the game state machine, loads each level's scene on top of the
/// main scene, wires the level's crowd, enemy and camera, runs the battle timer and opens the
/// screens of each state. Lives for the whole run in the main scene.
class GameMgr : public Singleton<GameMgr>, public StateMachine::IFsmOwner {
public:
    enum class GameMode : std::int32_t { Formal = 0, Informal = 1 };

    GameMgr();
    ~GameMgr() override;

    /// Moves the game to `gameState`; a request for the current state is ignored.
    void ChangeState(GameState gameState);
    /// The current state; none before the first state has been entered.
    [[nodiscard]] std::optional<GameState> CurGameState() const;

    [[nodiscard]] int LastCount() const { return _lastCount; }
    void SetLastCount(int count) { _lastCount = count; }
    /// A scratch transform (the scene object "Ref") for turning local positions into world ones.
    [[nodiscard]] engine::Transform* Ref() const { return _ref.Get(); }
    /// Build index of the level scene that is loaded; 0 for none.
    [[nodiscard]] int LoadedLevel() const { return _lastLevel; }
    [[nodiscard]] CameraFollow* GetCameraFollow() const { return _cameraFollow.Get(); }
    /// The current level's enemy; null before a level is wired or when it has none.
    [[nodiscard]] Enemy* GetEnemy() const;
    /// The current level's crowd, or null before a level is wired.
    [[nodiscard]] VoxelPlayerMgr* Crowd() const { return _voxelPlayerMgr.Get(); }
    /// Seconds of battle left.
    [[nodiscard]] float BattleTime() const { return _battleTime; }

    /// The first skin material (from "BallMats/", in load order) with exactly this name, or null.
    [[nodiscard]] std::shared_ptr<engine::Material> GetByName(std::string_view matName) const;
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Material>>& SkinMats() const { return skinMats; }

    /// The shared delayed call: start the returned routine on a component of your own.
    [[nodiscard]] static engine::Routine DelayCall(float delayTime, std::function<void()> delayAction);

    void ReadFields(engine::FieldReader& reader) override;
    void DeclareFsmMethods(StateMachine::MethodTable& table) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GameStartEnter();
    void RestartEnter();
    void LevelStartEnter();
    void LevelPlayingEnter();
    void LevelPlayingUpdate();
    void BattleEnter();
    void BattleUpdate();
    void LevelWinEnter();
    void LevelFailEnter();

    /// The panel manager's open and close, when there is one.
    static void OpenPanel(std::string_view panelName);
    static void ClosePanel(std::string_view panelName);
    /// Changes the machine, logging the new state.
    void EnterState(GameState gameState);
    /// Unloads the loaded level, if any, and loads the current one; one load at a time.
    void LoadCurrentLevel();
    void LoadLevel(int level);
    static void OnSkinStateChange();
    void LevelStart();
    /// The crowd's attack callback: when its attack animation lands.
    void OnAttack();

    engine::Ref<VoxelPlayerMgr> _voxelPlayerMgr;
    engine::Ref<engine::GameObject> _enemy;
    engine::Ref<engine::GameObject> _storeBtnGo;
    engine::Ref<CameraFollow> _cameraFollow;
    GameMode _gameMode = GameMode::Formal;
    StateMachine::StateMachine<GameState>* _fsm = nullptr;
    int _lastLevel = 0;
    float _battleTime = 0;
    int _lastCount = 0;
    engine::Ref<engine::Transform> _ref;
    std::unique_ptr<ConfigDataMgr> configData;
    std::vector<std::shared_ptr<engine::Material>> skinMats;
    int _sceneLoadedToken = 0;
    /// True from a level's load request until its scene has arrived.
    bool _levelLoadInFlight = false;
    int _loadingLevel = 0;
};

}  // namespace game
