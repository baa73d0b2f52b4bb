/*
 * Drives a run of the game through a state machine whose handlers are the methods registered in
 * DeclareFsmMethods. Awake builds the machine and the shared services, Start loads the tables and
 * then enters GameStart, and from there each handler opens its screens or requests the next state.
 * LevelStart leads through an asynchronous unload and load before the crowd, enemy and camera are
 * wired. During play and battle the per-frame handlers forward to the crowd, and the battle
 * handler also counts down its time. Level, enemy and crowd references may be empty, so handlers
 * check them before use.
 */
#include "game/flow/GameMgr.h"
#include "game/flow/Logger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/control/CameraFollow.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/data/ConfigDataMgr.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/flow/DelayCall.h"
#include "game/flow/GameConfig.h"
#include "game/flow/SetUpCheck.h"
#include "game/level/Enemy.h"
#include "game/sdk/InteractiveSDKObj.h"
#include "game/sdk/QuellmarkAnalyticsSDK.h"
#include "game/sdk/SDKMgr.h"
#include "game/tool/audio/VibrationManager.h"
#include "game/ui/EventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISetEnergyState.h"

namespace game {
// Constructor and destructor are defined here because the header only forward-declares
// ConfigDataMgr, and the unique_ptr that holds it needs the complete type to delete it.
GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

engine::Routine GameMgr::DelayCall(float delayTime, std::function<void()> delayAction) {
    return game::DelayCall(delayTime, std::move(delayAction));
}

void GameMgr::ReadFields(engine::FieldReader& reader) {
    reader.Read("_gameMode", _gameMode);
    reader.Read("_storeBtnGo", _storeBtnGo);
    reader.Read("_cameraFollow", _cameraFollow);
}

// The state names are plain text matched against the enumeration's listed names, case included, so
// a renamed state must be renamed here too; the compiler will not notice a mismatch. Only
// LevelPlaying and Battle have per-frame handlers.
void GameMgr::DeclareFsmMethods(StateMachine::MethodTable& table) {
    using StateMachine::FSMActionName;
    using StateMachine::FSMAttribute;
    table.Add(&GameMgr::GameStartEnter, {FSMAttribute("GameStart", FSMActionName::Enter)});
    table.Add(&GameMgr::RestartEnter, {FSMAttribute("Restart", FSMActionName::Enter)});
    table.Add(&GameMgr::LevelStartEnter, {FSMAttribute("LevelStart", FSMActionName::Enter)});
    table.Add(&GameMgr::LevelPlayingEnter, {FSMAttribute("LevelPlaying", FSMActionName::Enter)});
    table.Add(&GameMgr::LevelPlayingUpdate, {FSMAttribute("LevelPlaying", FSMActionName::Update)});
    table.Add(&GameMgr::BattleEnter, {FSMAttribute("Battle", FSMActionName::Enter)});
    table.Add(&GameMgr::BattleUpdate, {FSMAttribute("Battle", FSMActionName::Update)});
    table.Add(&GameMgr::LevelWinEnter, {FSMAttribute("LevelWin", FSMActionName::Enter)});
    table.Add(&GameMgr::LevelFailEnter, {FSMAttribute("LevelFail", FSMActionName::Enter)});
}

void GameMgr::Awake() {
    auto& world = GetWorld();
    // Become the instance now: the crowd and the level elements ask `HasInstance` before they change
    // the state, and nothing else would have looked the manager up by then.
    (void)Instance();
    _ref = engine::Ref<engine::Transform>(&world.CreateObject("Ref").GetTransform());
    // EnterState uses this pointer without a check, so it has to be set before Start or any load
    // callback can request a state.
    _fsm = &StateMachine::StateMachine<GameState>::Initialize(*this);
    VibrationManager::SetService(world.GetServices().vibration);
    auto* scenes = world.GetServices().scenes;
    // Build index 0 stands for no level in this class, so one scene is subtracted: a build of 6
    // scenes passes 5 to the progress store, and without a scene service the fallback of 2 passes
    // 1.
    const int sceneCount = scenes ? scenes->SceneCountInBuildSettings() : 2;
    GameDataAdapter::Load(sceneCount - 1);
    if (auto* uiManager = world.FindObjectOfType<UIManager>()) {
        uiManager->OnInit();
    }
    InteractiveSDKObj::SetOpenStorePanelHook([] { OpenPanel("UIStorePanel"); });
    // A press that lands on the interface does not steer the crowd.
    VoxelMove::SetPointerOverUi([] {
        const UIManager* manager = UIManager::Instance();
        return manager != nullptr && manager->IsInUI();
    });
    if (auto* resources = world.GetServices().resources) {
        skinMats = resources->LoadAll<engine::Material>("BallMats/");
    }
}

std::shared_ptr<engine::Material> GameMgr::GetByName(std::string_view matName) const {
    for (const auto& material : skinMats) {
        if (material->MaterialName() == matName) {
            return material;
        }
    }
    return nullptr;
}

// GameStart is entered once the tables have finished loading, or at once when there are no
// streaming assets. The end callback is added before the loading routine starts, so even a load
// that ends immediately finds it.
void GameMgr::Start() {
    SDKMgr::Instance()->OnGameStart();
    _lastLevel = 0;
    auto* streaming = GetWorld().GetServices().streamingAssets;
    if (streaming != nullptr) {
        configData = std::make_unique<ConfigDataMgr>(*streaming);
        configData->AddLoadEndCall([this] { EnterState(GameState::GameStart); });
        StartRoutine(configData->LoadDataFromFile());
    } else {
        Logger::LogError("GameMgr: no streaming assets; starting without tables");
        EnterState(GameState::GameStart);
    }
    // The first use of the store data reads the player's skins from the preferences, now.
    StoreDataMgr::AddStateChange([] { OnSkinStateChange(); });
}

// Store listeners are never removed, so this one is static and holds no pointer to the manager; it
// looks the instance up at each call and does nothing but log when there is none.
void GameMgr::OnSkinStateChange() {
    Logger::Log("GameMgr: skin {} selected", StoreDataMgr::GetSelectedSkin());
    if (HasInstance()) {
        if (auto* crowd = Instance()->_voxelPlayerMgr.Get()) {
            crowd->RefreshMat();
        }
    }
}

void GameMgr::OnDestroy() {
    if (configData) {
        configData->OnDestroy();
    }
    // A nonzero token means a level is still on its way and its listener, which captures this
    // object, is still registered; it must be removed before the object goes.
    if (_sceneLoadedToken != 0) {
        if (auto* scenes = GetWorld().GetServices().scenes) {
            scenes->RemoveSceneLoaded(_sceneLoadedToken);
        }
        _sceneLoadedToken = 0;
    }
}

void GameMgr::ChangeState(GameState gameState) {
    if (!CheckSetUp(_fsm != nullptr, "GameMgr.ChangeState before the game state machine exists")) {
        return;
    }
    // Before the first state the machine reports an empty optional, which equals no state, so the
    // first request always passes.
    if (_fsm->State() == gameState) {
        return;
    }
    EnterState(gameState);
}

// Unlike ChangeState, this hands the request to the machine even when the state is already
// current; only the log line is skipped then.
void GameMgr::EnterState(GameState gameState) {
    // Logged at the request: a change made from inside an enter handler is then seen in order.
    if (_fsm->State() != gameState) {
        Logger::Log("GameState -> {}", StateMachine::EnumName(gameState));
    }
    _fsm->ChangeState(gameState);
}

std::optional<GameState> GameMgr::CurGameState() const {
    return _fsm ? _fsm->State() : std::nullopt;
}

void GameMgr::OpenPanel(std::string_view panelName) {
    if (UIManager* manager = UIManager::Instance()) {
        manager->OpenPanel(panelName, {});
    }
}

void GameMgr::ClosePanel(std::string_view panelName) {
    if (UIManager* manager = UIManager::Instance()) {
        manager->ClosePanel(panelName);
    }
}

// The loading panel stays up for one second. LevelStart is requested before the panel closes, and
// the wait runs on this component, so it ends with it.
void GameMgr::GameStartEnter() {
    QuellmarkAnalyticsSDK::SendEvent("Game_start");
    OpenPanel("UILoadingPanel");
    StartRoutine(DelayCall(1.0f, [this] {
        ChangeState(GameState::LevelStart);
        ClosePanel("UILoadingPanel");
    }));
}

// A pass-through state: it rebuilds the crowd with the count last stored by SetLastCount and moves
// straight on to LevelPlaying without reloading the scene.
void GameMgr::RestartEnter() {
    OpenPanel("UIMainPanel");
    QuellmarkAnalyticsSDK::SendEvent("LevelResurgence");
    if (auto* crowd = _voxelPlayerMgr.Get()) {
        crowd->Reiniti(_lastCount);
    }
    ChangeState(GameState::LevelPlaying);
}

void GameMgr::LevelStartEnter() {
    QuellmarkAnalyticsSDK::SendStart(GameDataAdapter::GetRealLevel(), 1);
    GameDataAdapter::ReviveCount = 1;
    // Informal mode loads no level scene and wires whatever tagged objects the world already
    // holds.
    if (_gameMode == GameMode::Informal) {
        LevelStart();
        return;
    }
    LoadCurrentLevel();
}

// Replaces the loaded level by the one the progress store names. With level 3 loaded and 4
// current, 3 is unloaded first and LoadLevel(4) runs when that completes; with nothing loaded,
// LoadLevel runs directly.
void GameMgr::LoadCurrentLevel() {
    const int level = GameDataAdapter::GetLevel();
    auto* scenes = GetWorld().GetServices().scenes;
    if (scenes == nullptr) {
        Logger::LogError("GameMgr: no scene manager; level {} cannot be loaded", level);
        return;
    }
    if (_levelLoadInFlight) {
        // The restart button may ask again before the level arrived: the level on its way is still
        // unplayed, so it is the one wired; a level number that changed meanwhile is loaded after it.
        Logger::Log("GameMgr: level {} is still loading; the new request waits for it", _loadingLevel);
        return;
    }
    // Set before the unload begins, so the flag covers both the unload and the load; it is cleared
    // when the awaited scene arrives.
    _levelLoadInFlight = true;
    _loadingLevel = level;
    if (_lastLevel != 0) {
        // Balls of the pool that the level's crowd holds would go with its scene.
        if (auto* crowd = _voxelPlayerMgr.Get()) {
            crowd->ReturnBalls();
        }
        scenes->UnloadSceneAsync(_lastLevel)->OnCompleted([this, level](engine::AsyncOperation&) {
            LoadLevel(level);
        });
    } else {
        LoadLevel(level);
    }
}

void GameMgr::LoadLevel(int level) {
    auto* scenes = GetWorld().GetServices().scenes;
    // The listener is added before the load is requested, so the arrival cannot be missed. It
    // ignores scenes with another build index and removes itself once its own has come.
    _sceneLoadedToken = scenes->AddSceneLoaded([this, level](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.BuildIndex() != level) {
            return;
        }
        GetWorld().GetServices().scenes->RemoveSceneLoaded(_sceneLoadedToken);
        _sceneLoadedToken = 0;
        // The flag and the loaded level are updated before the check below, because
        // LoadCurrentLevel would otherwise return early or fail to unload this scene. If 4 arrives
        // while the store already says 5, scene 4 is unloaded unplayed and 5 is loaded.
        _levelLoadInFlight = false;
        _lastLevel = level;
        Logger::Log("GameMgr: level scene {} '{}' loaded", scene.BuildIndex(), scene.Name());
        if (GameDataAdapter::GetLevel() != level) {
            LoadCurrentLevel();
            return;
        }
        LevelStart();
    });
    scenes->LoadSceneAsync(level, engine::LoadSceneMode::Additive);
}

// Looks up the new level's objects by tag and connects them. A missing enemy or crowd is logged,
// and the remaining steps go on with what was found.
void GameMgr::LevelStart() {
    OpenPanel("UIStartPanel");
    if (_storeBtnGo) {
        _storeBtnGo->SetActive(true);
    }
    auto& world = GetWorld();
    _enemy = engine::Ref<engine::GameObject>(world.FindWithTag("Enemy"));
    engine::GameObject* player = world.FindWithTag("Player");
    _voxelPlayerMgr = engine::Ref<VoxelPlayerMgr>(player ? player->GetComponent<VoxelPlayerMgr>() : nullptr);
    if (!_enemy || !_voxelPlayerMgr) {
        Logger::LogError("GameMgr: the level has no object tagged {}",
                         _enemy ? "\"Player\" with a crowd" : "\"Enemy\"");
    }
    if (auto* physics = world.GetServices().physics) {
        // Balls of one figure never pair with each other in the trigger pass.
        physics->IgnoreLayerCollision(engine::LayerMask::kBodyPart, engine::LayerMask::kBodyPart);
    }
    if (auto* crowd = _voxelPlayerMgr.Get()) {
        // The crowd gets OnAttack as its callback here, which is how the end of an attack reaches
        // the enemy and the camera.
        crowd->OnIniti([this] { OnAttack(); });
    }
    if (auto* camera = _cameraFollow.Get(); camera != nullptr && _voxelPlayerMgr) {
        camera->Initi(_voxelPlayerMgr->GetTransform());
    }
    _lastLevel = GameDataAdapter::GetLevel();
}

Enemy* GameMgr::GetEnemy() const {
    return _enemy ? _enemy->GetComponent<Enemy>() : nullptr;
}

void GameMgr::LevelPlayingEnter() {
    if (auto* ref = _ref.Get()) {
        // Without a parent, the scratch transform's local values are world values, so conversions
        // made through it do not pick up another object's movement.
        ref->SetParent(nullptr);
    }
    if (_storeBtnGo) {
        _storeBtnGo->SetActive(false);
    }
}

void GameMgr::LevelPlayingUpdate() {
    if (auto* crowd = _voxelPlayerMgr.Get()) {
        crowd->OnUpdate();
    }
}

// Without a crowd the energy counts as 0. The camera is given its battle target before the enemy
// is told to die, and without an enemy neither happens.
void GameMgr::OnAttack() {
    const float energy = _voxelPlayerMgr ? _voxelPlayerMgr->GetLastEnergy() : 0.0f;
    Logger::Log("GameMgr: the crowd's attack lands with energy {}", energy);
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr) {
        Logger::LogError("GameMgr: the attack landed but the level has no enemy to knock away");
        return;
    }
    if (auto* camera = _cameraFollow.Get()) {
        camera->Battle(enemy->BattleTransform());
    }
    enemy->Death(energy);
}

void GameMgr::BattleEnter() {
    // The countdown restarts from the configured length at each entry, so nothing is left over
    // from an earlier battle.
    _battleTime = GameConfig::Instance()->EnergyTime();
    if (auto* crowd = _voxelPlayerMgr.Get()) {
        crowd->OnBattleEnter();
    }
    Tool::EventManager::TriggerEvent(UISetEnergyState(true));
}

void GameMgr::BattleUpdate() {
    if (auto* crowd = _voxelPlayerMgr.Get()) {
        crowd->OnBattleUpdate();
    }
    // Time is subtracted after the crowd's update, so the crowd still gets its update in the final
    // frame. With 1 second left and frames of 0.25 seconds, the fourth frame reaches 0 and ends
    // the battle.
    _battleTime -= GetWorld().GetTime().DeltaTime();
    if (_battleTime <= 0) {
        Tool::EventManager::TriggerEvent(UISetEnergyState(false));
        if (auto* crowd = _voxelPlayerMgr.Get()) {
            crowd->OnBattleEnd();
        }
        // Leaving Battle stops this handler, so the ending above runs once per battle. None has no
        // handler in this class; the win or fail state has to be requested separately.
        ChangeState(GameState::None);
    }
}

void GameMgr::LevelWinEnter() {
    QuellmarkAnalyticsSDK::SendComplete(GameDataAdapter::GetRealLevel(), 1);
    if (auto* camera = _cameraFollow.Get()) {
        camera->ResetTarget();
    }
    ClosePanel("UIMainPanel");
    OpenPanel("UISucessPanel");
}

// Mirrors the win handler with its own event and panel, but leaves the camera's target as it is.
void GameMgr::LevelFailEnter() {
    QuellmarkAnalyticsSDK::SendFailed(GameDataAdapter::GetRealLevel(), 1);
    ClosePanel("UIMainPanel");
    OpenPanel("UIFailPanel");
}

}  // namespace game
