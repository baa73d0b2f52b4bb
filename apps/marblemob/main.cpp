// The game executable: parses the command line, builds the engine, loads the main scene and runs.

#include "apps/marblemob/AutoPlay.h"
#include "apps/marblemob/Demo.h"
#include "apps/marblemob/Options.h"
#include "apps/marblemob/StateHash.h"
#include "apps/marblemob/Tuning.h"
#include "engine/app/Engine.h"
#include "engine/app/ResourceRoots.h"
#include "engine/core/Log.h"
#include "engine/input/PointerRecorder.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/crowd/CrowdDebugKeys.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/flow/DebugCtrl.h"
#include "game/level/LevelValidator.h"
#include "game/sdk/SdkStartup.h"
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/sdk/local/LocalMediationSdk.h"
#include "game/sdk/local/OverlayInterstitialPresenter.h"
#include "game/tool/FileHelper.h"
#include "game/ui/EventManager.h"

#include <unistd.h>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

engine::Engine* g_engine = nullptr;
/// Where the game's files are: found once at start-up (build tree, installed, or --resources).
engine::ResourceRoots g_roots;

void OnSignal(int) {
    if (g_engine != nullptr) {
        g_engine->RequestQuit();
    }
}

/// Checks every level of the build list; 0 when all pass, 1 otherwise.
int ValidateLevels() {
    const std::filesystem::path scenes = g_roots.assets / "Scenes";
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
    std::cout << (list->Size() - 1 - static_cast<std::size_t>(failed)) << " passed, " << failed
              << " failed\n";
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
    config.assetsRoot = g_roots.assets;
    config.streamingAssetsRoot = g_roots.streamingAssets;
    config.iconFile = g_roots.icons / "marblemob-64.png";
    config.dataDir = dataDir;
    config.headless = options.headless;
    config.seed = options.seed;
    config.offscreenRendering = !options.screenshot.empty();
    config.fps = options.fps;
    config.fileLog = true;
    config.pointerBackend = std::move(pointer);
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        return nullptr;
    }
    if (engine->Renderer() != nullptr) {
        engine->Renderer()->Settings().samples = 4;  // smooth edges, in the window and in screenshots
    }
    // The records never leave the machine; this stops even the local file.
    game::AnalyticsReportFile::SetRecording(engine->Settings().analytics && !options.noAnalytics);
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

/// Plays `levels` levels with the bot (or, for `Replay`, the recording's input); the number won, or
/// -1 when the game cannot start or a replay differs from its recording.
int PlayBot(const marblemob::Options& options, marblemob::Policy policy, int levels) {
    std::unique_ptr<engine::ScriptedPointerBackend> script;
    std::vector<std::uint64_t> expected;
    bool retryLost = policy == marblemob::Policy::Mixed;
    if (policy == marblemob::Policy::Replay) {
        script = engine::ScriptedPointerBackend::FromFile(options.replay);
        const auto text = game::FileHelper::ReadText(options.replay + ".hashes");
        std::optional<std::vector<std::uint64_t>> hashes;
        if (text) {
            // "levels N", and " retries" when the recorded run played a lost level again.
            std::istringstream header(text->substr(0, text->find('\n')));
            std::string word;
            std::string retries;
            header >> word >> levels >> retries;
            retryLost = retries == "retries";
            hashes = word == "levels" && levels > 0
                         ? marblemob::ParseHashes(text->substr(text->find('\n') + 1))
                         : std::nullopt;
        }
        if (!script || !hashes) {
            std::cerr << "marblemob: " << options.replay << " (and its .hashes) is not a recording\n";
            return -1;
        }
        expected = std::move(*hashes);
    } else {
        script = std::make_unique<engine::ScriptedPointerBackend>();
    }
    engine::ScriptedPointerBackend& pointer = *script;
    std::unique_ptr<engine::IPointerBackend> backend = std::move(script);
    engine::PointerRecorder* recorder = nullptr;
    if (!options.record.empty()) {
        auto wrapped = std::make_unique<engine::PointerRecorder>(std::move(backend));
        recorder = wrapped.get();
        backend = std::move(wrapped);
    }
    const std::string dataDir = options.dataDir.empty()
                                    ? BotDataDir(std::string(marblemob::PolicyName(policy))).string()
                                    : options.dataDir;
    ResetGameState();
    auto engine = BootGame(options, dataDir, std::move(backend));
    if (!engine) {
        return -1;
    }
    g_engine = engine.get();
    marblemob::AutoPlay bot(*engine, pointer, policy, options.seed, levels, std::cout);
    bot.ReportMemoryEvery(options.reportMemory);
    bot.RetryLostLevels(retryLost);
    // A level takes well under two minutes of game time; a stuck run ends there.
    const std::int64_t limit =
        options.frames > 0 ? options.frames : static_cast<std::int64_t>(levels) * 120 * 60;
    std::int64_t frames = 0;
    std::vector<std::uint64_t> hashes;
    // A hash a second is kept only for a recording or a replay: a long play would grow by one a
    // second for nothing (8 bytes a second of game time, and the vector's spare room).
    const bool hashing = recorder != nullptr || policy == marblemob::Policy::Replay;
    int differs = 0;
    while (!bot.Done() && frames < limit) {
        bot.BeforeFrame();
        if (engine->Run(1) == 0) {
            break;
        }
        ++frames;
        const auto second = static_cast<std::size_t>(engine->GetWorld().GetTime().GameTime());
        if (hashing && second > hashes.size()) {
            hashes.push_back(marblemob::StateHash(engine->GetWorld()));
            const std::size_t at = hashes.size() - 1;
            if (policy == marblemob::Policy::Replay && differs == 0 &&
                (at >= expected.size() || expected[at] != hashes[at])) {
                differs = static_cast<int>(hashes.size());
                std::cout << "replay: second " << differs << " differs from the recording\n";
                break;
            }
        }
    }
    if (!options.screenshot.empty() && engine->Renderer() != nullptr) {
        engine->Renderer()->RequestScreenshot(options.screenshot);
        engine->Run(1);
    }
    g_engine = nullptr;
    if (!bot.Done() && differs == 0) {
        std::cout << "autoplay stopped after " << frames << " frames with " << bot.Won() << " levels won\n";
    }
    if (recorder != nullptr) {
        std::ofstream out(options.record + ".hashes", std::ios::binary);
        out << "levels " << levels << (bot.RetriesLostLevels() ? " retries" : "") << "\n"
            << marblemob::HashesText(hashes);
        if (!recorder->Save(options.record) || !out) {
            std::cerr << "marblemob: the recording could not be written to " << options.record << "\n";
            return -1;
        }
    }
    if (policy == marblemob::Policy::Replay && differs == 0) {
        if (hashes.size() != expected.size()) {
            std::cout << "replay: ran " << hashes.size() << " seconds, the recording " << expected.size()
                      << "\n";
            differs = static_cast<int>(std::min(hashes.size(), expected.size())) + 1;
        } else {
            std::cout << "replay: all " << hashes.size() << " seconds match the recording\n";
        }
    }
    engine.reset();
    if (options.dataDir.empty()) {
        std::filesystem::remove_all(dataDir);
    }
    return differs != 0 ? -1 : bot.Won();
}

int Balance(const marblemob::Options& options) {
    int levels = 0;
    if (const auto list = engine::BuildList::Load(g_roots.assets / "Scenes" / "BuildList.json")) {
        levels = static_cast<int>(list->Size()) - 1;
    }
    for (const auto policy : {marblemob::Policy::Best, marblemob::Policy::Worst, marblemob::Policy::Random,
                              marblemob::Policy::Idle}) {
        const int won = PlayBot(options, policy, levels);
        std::cout << "policy " << marblemob::PolicyName(policy) << ": " << won << " of " << levels
                  << " won\n";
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
    auto roots = engine::ResourceRoots::Find(
        options.resources, engine::ResourceRoots::ExecutablePath(argv[0]), engine::Environment::Process());
    if (!roots) {
        return 1;
    }
    g_roots = *roots;
    if (options.validateLevels) {
        return ValidateLevels();
    }
    game::RegisterGameTypes();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options.balance) {
        return Balance(options);
    }
    if (!options.replay.empty()) {
        return PlayBot(options, marblemob::Policy::Replay, 1) < 0 ? 1 : 0;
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
            engine::Log::Error("marblemob: the screenshot '{}' was not written",
                               engine::Printable(options.screenshot));
            return 1;
        }
    }
    engine::Log::Info("marblemob: ran {} frames{}", frames, engine->Headless() ? " headless" : "");
    g_engine = nullptr;
    return 0;
}
