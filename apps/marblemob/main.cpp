// The game executable: parses the command line, builds the engine, loads the main scene and runs.

#include "apps/marblemob/Demo.h"
#include "apps/marblemob/Tuning.h"
#include "apps/marblemob/Options.h"
#include "engine/app/Engine.h"
#include "engine/app/ResourceRoots.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/sdk/local/LocalMediationSdk.h"
#include "game/sdk/local/OverlayInterstitialPresenter.h"
#include "game/sdk/SdkStartup.h"

#include <csignal>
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

}  // namespace

int main(int argc, char** argv) {
    marblemob::Options options;
    if (auto status = marblemob::ParseOptions(std::vector<std::string>(argv, argv + argc), options, std::cout,
                                              std::cerr)) {
        return *status;
    }
    engine::Log::SetLevel(engine::ParseLogLevel(options.logLevel).value_or(engine::LogLevel::Info));

    auto roots = engine::ResourceRoots::Find(options.resources, engine::ResourceRoots::ExecutablePath(argv[0]),
                                             engine::Environment::Process());
    if (!roots) {
        return 1;
    }

    game::RegisterGameTypes();

    engine::EngineConfig config;
    config.assetsRoot = roots->assets;
    config.streamingAssetsRoot = roots->streamingAssets;
    config.iconFile = roots->icons / "marblemob-64.png";
    config.dataDir = options.dataDir;
    config.headless = options.headless;
    config.seed = options.seed;
    config.offscreenRendering = !options.screenshot.empty();
    config.fps = options.fps;
    config.fileLog = true;
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        return 1;
    }
    // The records never leave the machine; this stops even the local file.
    game::AnalyticsReportFile::SetRecording(engine->Settings().analytics && !options.noAnalytics);
    g_engine = engine.get();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (options.scene == "demo") {
        if (!marblemob::BuildDemoScene(*engine)) {
            return 1;
        }
    } else if (options.scene == "tuning") {
        if (!marblemob::BuildTuningScene(*engine)) {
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
