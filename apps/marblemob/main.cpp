// The game executable: parses the command line, builds the engine, loads the main scene and runs.

#include "apps/marblemob/AutoPlay.h"
#include "apps/marblemob/Demo.h"
#include "apps/marblemob/Tuning.h"
#include "apps/marblemob/Options.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/ui/EventManager.h"
#include "game/GameTypes.h"
#include "game/level/LevelValidator.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDocument.h"
#include "game/sdk/local/LocalMediationSdk.h"
#include "game/sdk/local/OverlayInterstitialPresenter.h"
#include "game/crowd/CrowdDebugKeys.h"
#include "game/flow/DebugCtrl.h"
#include "game/sdk/SdkStartup.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

engine::Engine* g_engine = nullptr;

void OnSignal(int) {
    if (g_engine != nullptr) {
        g_engine->RequestQuit();
    }
}

/// Checks every level of the build list; 0 when all pass, 1 otherwise.
int ValidateLevels() {
    const std::filesystem::path scenes = std::filesystem::path(MARBLEMOB_ASSETS_DIR) / "Scenes";
    const auto list = engine::BuildList::Load(scenes / "BuildList.json");
    if (!list) {
        std::cerr << "marblemob: the build list cannot be read\n";
        return 1;
    }
    int failed = 0;
    for (int index = 1; index < static_cast<int>(list->Size()); ++index) {
        const std::string& path = list->PathOf(index);
        const auto document = engine::SceneDocument::ReadFile(scenes / path, path);
        std::vector<std::string> problems;
        if (!document) {
            problems.push_back(path + ": the file cannot be read as a scene");
        } else {
            problems = game::LevelValidator::Validate(*document);
        }
        std::cout << "level " << index << " " << path << ": " << (problems.empty() ? "ok" : "FAILED") << "\n";
        for (const auto& problem : problems) {
            std::cout << "  " << problem << "\n";
        }
        failed += problems.empty() ? 0 : 1;
    }
    std::cout << (list->Size() - 1 - static_cast<std::size_t>(failed)) << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}


/// A fresh folder for a bot's progress, so that every bot run starts at level 1.
std::filesystem::path BotDataDir(const std::string& policy) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("marblemob-bot-" + policy + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

/// The engine with the main scene loaded; null after an error line.
std::unique_ptr<engine::Engine> BootGame(const marblemob::Options& options, const std::string& dataDir,
                                         std::unique_ptr<engine::IPointerBackend> pointer) {
    engine::EngineConfig config;
    config.assetsRoot = MARBLEMOB_ASSETS_DIR;
    config.streamingAssetsRoot = MARBLEMOB_STREAMING_ASSETS_DIR;
    config.dataDir = dataDir;
    config.headless = options.headless;
    config.seed = options.seed;
    config.offscreenRendering = !options.screenshot.empty();
    config.pointerBackend = std::move(pointer);
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        return nullptr;
    }
    if (options.scene == "demo") {
        return marblemob::BuildDemoScene(*engine) ? std::move(engine) : nullptr;
    }
    if (options.scene == "tuning") {
        return marblemob::BuildTuningScene(*engine) ? std::move(engine) : nullptr;
    }
    // The outside services start before the first scene.
    game::SdkStartup::OnApplicationStart(engine->GetResources(), engine->DataDir());
    if (engine->Scenes().LoadScene(0) == nullptr) {
        engine::Log::Error("marblemob: the main scene could not be loaded");
        return nullptr;
    }
    if (!engine->Headless()) {
        // In a window, interstitials cover the screen; headless they are only logged.
        auto& overlay = engine->GetWorld().CreateObject("[InterstitialOverlay]");
        engine->GetWorld().DontDestroyOnLoad(overlay);
        game::LocalMediationSdk::SetPresenter(&overlay.AddComponent<game::OverlayInterstitialPresenter>());
    }
    if (options.debugKeys) {
        game::DebugCtrl::SetEnabled(true);  // the game's debug lines too (the figures' capacities)
        auto& keys = engine->GetWorld().CreateObject("[CrowdDebugKeys]");
        engine->GetWorld().DontDestroyOnLoad(keys);
        keys.AddComponent<game::CrowdDebugKeys>();
    }
    return engine;
}

/// The static state of the game, as at process start, so that a second run in the process starts clean.
void ResetGameState() {
    game::GameDataAdapter::ResetForTests();
    game::StoreDataMgr::ResetForTests();
    game::Tool::EventManager::ResetForTests();
}

/// Plays `levels` levels with the bot; the number won, or -1 when the game cannot start.
int PlayBot(const marblemob::Options& options, marblemob::Policy policy, int levels) {
    auto pointer = std::make_unique<engine::ScriptedPointerBackend>();
    engine::ScriptedPointerBackend& script = *pointer;
    const std::string dataDir =
        options.dataDir.empty() ? BotDataDir(std::string(marblemob::PolicyName(policy))).string() : options.dataDir;
    ResetGameState();
    auto engine = BootGame(options, dataDir, std::move(pointer));
    if (!engine) {
        return -1;
    }
    g_engine = engine.get();
    marblemob::AutoPlay bot(*engine, script, policy, options.seed, levels, std::cout);
    // A level takes well under two minutes of game time; a stuck run ends there.
    const std::int64_t limit = options.frames > 0 ? options.frames : static_cast<std::int64_t>(levels) * 120 * 60;
    std::int64_t frames = 0;
    while (!bot.Done() && frames < limit) {
        bot.BeforeFrame();
        if (engine->Run(1) == 0) {
            break;
        }
        ++frames;
    }
    if (!options.screenshot.empty() && engine->Renderer() != nullptr) {
        engine->Renderer()->RequestScreenshot(options.screenshot);
        engine->Run(1);
    }
    g_engine = nullptr;
    if (!bot.Done()) {
        std::cout << "autoplay stopped after " << frames << " frames with " << bot.Won() << " levels won\n";
    }
    engine.reset();
    if (options.dataDir.empty()) {
        std::filesystem::remove_all(dataDir);
    }
    return bot.Won();
}

int Balance(const marblemob::Options& options) {
    int levels = 0;
    if (const auto list = engine::BuildList::Load(std::filesystem::path(MARBLEMOB_ASSETS_DIR) / "Scenes" / "BuildList.json")) {
        levels = static_cast<int>(list->Size()) - 1;
    }
    for (const auto policy : {marblemob::Policy::Best, marblemob::Policy::Worst, marblemob::Policy::Random,
                              marblemob::Policy::Idle}) {
        const int won = PlayBot(options, policy, levels);
        std::cout << "policy " << marblemob::PolicyName(policy) << ": " << won << " of " << levels << " won\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    marblemob::Options options;
    if (auto status = marblemob::ParseOptions(std::vector<std::string>(argv, argv + argc), options, std::cout,
                                              std::cerr)) {
        return *status;
    }
    engine::Log::SetLevel(engine::ParseLogLevel(options.logLevel).value_or(engine::LogLevel::Info));
    if (options.validateLevels) {
        return ValidateLevels();
    }
    game::RegisterGameTypes();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options.balance) {
        return Balance(options);
    }
    if (!options.autoplay.empty()) {
        const int won = PlayBot(options, *marblemob::ParsePolicy(options.autoplay), options.levels);
        return won < 0 ? 1 : 0;
    }

    auto engine = BootGame(options, options.dataDir, nullptr);
    if (!engine) {
        return 1;
    }
    g_engine = engine.get();
    std::int64_t frames = 0;
    if (options.screenshot.empty()) {
        frames = engine->Run(options.frames);
    } else {
        // The picture is of the last frame: a short run by default. Run(0) would mean no limit, so a
        // run of one frame goes straight to the frame that is captured.
        const std::int64_t total = options.frames > 0 ? options.frames : 240;
        if (total > 1) {
            frames = engine->Run(total - 1);
        }
        if (engine->Renderer() == nullptr) {
            engine::Log::Error("marblemob: nothing is drawn here, so no screenshot can be written");
            return 1;
        }
        engine->Renderer()->RequestScreenshot(options.screenshot);
        frames += engine->Run(1);
        if (!engine->Renderer()->ScreenshotWritten()) {
            engine::Log::Error("marblemob: the screenshot '{}' was not written", engine::Printable(options.screenshot));
            return 1;
        }
    }
    engine::Log::Info("marblemob: ran {} frames{}", frames, engine->Headless() ? " headless" : "");
    g_engine = nullptr;
    return 0;
}
