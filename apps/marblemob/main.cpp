// The game executable: parses the command line, builds the engine, loads the main scene and runs.

#include "apps/marblemob/Demo.h"
#include "apps/marblemob/Options.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/level/LevelValidator.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDocument.h"
#include "game/sdk/LocalMediationSdk.h"
#include "game/sdk/OverlayInterstitialPresenter.h"
#include "game/sdk/SdkStartup.h"

#include <csignal>
#include <filesystem>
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

    engine::EngineConfig config;
    config.assetsRoot = MARBLEMOB_ASSETS_DIR;
    config.streamingAssetsRoot = MARBLEMOB_STREAMING_ASSETS_DIR;
    config.dataDir = options.dataDir;
    config.headless = options.headless;
    config.seed = options.seed;
    config.offscreenRendering = !options.screenshot.empty();
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        return 1;
    }
    g_engine = engine.get();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (options.scene == "demo") {
        if (!marblemob::BuildDemoScene(*engine)) {
            return 1;
        }
    } else {
        // The outside services start before the first scene.
        game::SdkStartup::OnApplicationStart(engine->GetResources(), engine->DataDir());
        if (engine->Scenes().LoadScene(0) == nullptr) {
            engine::Log::Error("marblemob: the main scene could not be loaded");
            return 1;
        }
        if (!engine->Headless()) {
            // In a window, interstitials cover the screen; headless they are only logged.
            auto& overlay = engine->GetWorld().CreateObject("[InterstitialOverlay]");
            engine->GetWorld().DontDestroyOnLoad(overlay);
            game::LocalMediationSdk::SetPresenter(&overlay.AddComponent<game::OverlayInterstitialPresenter>());
        }
    }
    std::int64_t frames = 0;
    if (options.screenshot.empty()) {
        frames = engine->Run(options.frames);
    } else {
        // The picture is of the last frame: a short run by default.
        const std::int64_t total = options.frames > 0 ? options.frames : 240;
        frames = engine->Run(total - 1);
        if (engine->Renderer() == nullptr) {
            engine::Log::Error("marblemob: nothing is drawn here, so no screenshot can be written");
            return 1;
        }
        engine->Renderer()->RequestScreenshot(options.screenshot);
        frames += engine->Run(1);
    }
    engine::Log::Info("marblemob: ran {} frames{}", frames, engine->Headless() ? " headless" : "");
    g_engine = nullptr;
    return 0;
}
