#pragma once

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/ui/EventManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessEngine.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace game::testing {

/// The whole game, headless, on the real main scene, level scenes and panel templates, driven by a
/// scripted pointer. Screen: 540 x 960 pixels.
class GameScreens {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `offscreen`: draw every frame into an offscreen target of `width` x `height` (screenshots).
    explicit GameScreens(const std::string& name, bool offscreen = false, int width = 540, int height = 960) {
        dataDir =
            std::filesystem::temp_directory_path() / ("marblemob-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        GameDataAdapter::ResetForTests();
        StoreDataMgr::ResetForTests();
        Tool::EventManager::ResetForTests();
        RegisterGameTypes();
        AnalyticsReportFile::SetReportFolder(dataDir);
        engine::EngineConfig config;
        config.streamingAssetsRoot = MARBLEMOB_STREAMING_ASSETS;
        config.offscreenRendering = offscreen;
        config.windowWidth = width;
        config.windowHeight = height;
        engine = testing_support::CreateHeadlessEngine(dataDir, pointer, std::move(config));
        if (engine != nullptr && engine->Scenes().LoadScene(0) == nullptr) {
            engine.reset();
        }
    }
    ~GameScreens() {
        engine.reset();
        StoreDataMgr::ResetForTests();     // it holds the preferences of the engine that just went
        GameDataAdapter::ResetForTests();  // so do the player's switches, which tests turn on
        Tool::EventManager::ResetForTests();
        AnalyticsReportFile::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    /// How many analytics reports of `event` have been written.
    [[nodiscard]] int Reported(std::string_view event) const {
        std::ifstream file(AnalyticsReportFile::FilePath());
        std::string line;
        int count = 0;
        const std::string key = "\"event\":\"" + std::string(event) + "\"";
        while (std::getline(file, line)) {
            count += line.find(key) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    [[nodiscard]] bool Ready() const { return engine != nullptr; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->RunFrame(kFrame);
        }
    }
    /// Runs frames until `done` holds; false after `limit` frames.
    template <class Done>
    bool RunUntil(Done done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine->RunFrame(kFrame);
        }
        return done();
    }

    [[nodiscard]] GameMgr& Mgr() const { return *GameMgr::Instance(); }
    [[nodiscard]] bool InState(GameState state) const { return Mgr().CurGameState() == state; }
    [[nodiscard]] UIManager& Manager() const { return *UIManager::Instance(); }

    /// The loaded panel of that name as its class, or null.
    template <class T>
    [[nodiscard]] T* Panel(std::string_view name) const {
        return dynamic_cast<T*>(Manager().GetPanelTrans(name));
    }
    /// True once the panel is loaded and shown.
    [[nodiscard]] bool Shown(std::string_view name) const {
        const UIBase* panel = Manager().GetPanelTrans(name);
        return panel != nullptr && panel->GetGameObject().ActiveInHierarchy();
    }
    /// The object at `path` below the panel (or below the panel manager when `panel` is empty).
    [[nodiscard]] engine::GameObject* Find(std::string_view panel, std::string_view path) const {
        const engine::Transform* from =
            panel.empty() ? &Manager().GetTransform() : &Manager().GetPanelTrans(panel)->GetTransform();
        engine::Transform* found = from->Find(path);
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }
    [[nodiscard]] bool ActiveAt(std::string_view panel, std::string_view path) const {
        const engine::GameObject* object = Find(panel, path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    /// The centre of an object's rectangle, in screen pixels (y up).
    [[nodiscard]] static glm::vec2 Centre(const engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->WorldRect().Center();
    }
    void Queue(engine::PointerEventKind kind, glm::vec2 position, int framesAhead = 0) {
        (void)pointer->Add({pointer->NextFrame() + framesAhead, {kind, position}});
    }
    /// Press and release at `position` within one frame, then that frame.
    void ClickAt(glm::vec2 position) {
        Queue(engine::PointerEventKind::Down, position);
        Queue(engine::PointerEventKind::Up, position);
        Frames(1);
    }
    /// A click on the centre of the object at `path` below `panel`; false when it is not shown.
    bool Click(std::string_view panel, std::string_view path) {
        Frames(1);  // an object shown just now is laid out by the next frame
        const engine::GameObject* object = Find(panel, path);
        if (object == nullptr || !object->ActiveInHierarchy()) {
            return false;
        }
        ClickAt(Centre(*object));
        return true;
    }
    /// Boots to the start screen of the first level.
    bool ToStartScreen() {
        const bool shown = RunUntil([&] { return Mgr().LoadedLevel() > 0 && Shown("UIStartPanel"); }, 1200);
        Frames(1);  // laid out
        return shown;
    }
    /// From the start screen into play, with the in-level screen shown.
    bool ToPlay() {
        const bool playing = ToStartScreen() && Click("UIStartPanel", "Active/Logo") && RunUntil([&] {
                                 return InState(GameState::LevelPlaying) && Shown("UIMainPanel");
                             });
        Frames(1);  // laid out
        return playing;
    }

    engine::LogCapture capture;  // outlives the engine, which still logs while it goes
    std::filesystem::path dataDir;
    engine::ScriptedPointerBackend* pointer = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace game::testing
