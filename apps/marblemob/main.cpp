// The game executable: parses the command line, builds the engine, loads the main scene and runs.

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>

namespace {

engine::Engine* g_engine = nullptr;

void OnSignal(int) {
    if (g_engine != nullptr) {
        g_engine->RequestQuit();
    }
}

struct Options {
    bool headless = false;
    std::int64_t frames = 0;
    std::string dataDir;
    std::uint64_t seed = 1;
    std::string logLevel = "info";
};

/// Parses the arguments; on bad ones prints why and the usage, and gives the exit status.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    CLI::App app{"Marble Mob: steer a crowd of marbles down the track.", "marblemob"};
    app.add_flag("--headless", options.headless, "Run without a window");
    const CLI::Validator wholeNumber(
        [](std::string& text) -> std::string {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits && text.size() <= 18 ? std::string() : "expects a whole number of frames, 0 or more";
        },
        "N");
    app.add_option("--frames", options.frames, "Stop after N frames (0: run until closed)")->check(wholeNumber);
    app.add_option("--data-dir", options.dataDir, "Keep preferences and reports in DIR");
    app.add_option("--seed", options.seed, "Seed for everything random in the run");
    app.add_option("--log-level", options.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "exception", "off"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "marblemob: " << error.what() << "\n\n" << app.help();
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto status = Parse(argc, argv, options)) {
        return *status;
    }
    engine::Log::SetLevel(engine::ParseLogLevel(options.logLevel).value_or(engine::LogLevel::Info));

    game::RegisterGameTypes();

    engine::EngineConfig config;
    config.assetsRoot = MARBLEMOB_ASSETS_DIR;
    config.streamingAssetsRoot = MARBLEMOB_STREAMING_ASSETS_DIR;
    config.dataDir = options.dataDir;
    config.headless = options.headless;
    config.seed = options.seed;
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        return 1;
    }
    g_engine = engine.get();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (engine->Scenes().LoadScene(0) == nullptr) {
        engine::Log::Error("marblemob: the main scene could not be loaded");
        return 1;
    }
    const auto frames = engine->Run(options.frames);
    engine::Log::Info("marblemob: ran {} frames{}", frames, engine->Headless() ? " headless" : "");
    g_engine = nullptr;
    return 0;
}
