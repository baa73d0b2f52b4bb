// A recorded level replayed at the fixed step (1/60 s a frame, physics at 0.02 s) with offscreen
// rendering at 540 x 960, as the game runs headless with `--screenshot`: the main scene, the start
// press, the run down the track, the battle and the win, through the real screens and pointer input.
//
// The recording is the game's own: `MARBLEMOB_REPLAY_RECORDING` names a file written by
// `marblemob --autoplay best --levels 1 --record FILE` (with its FILE.hashes beside it). Without it,
// the program records the same run first through the same code path (the best-policy bot behind a
// `PointerRecorder`, a state hash per second of game time), headless and without drawing.
//
// The replay must be the same game: every second's state hash must match the recording's, or the
// benchmark fails naming the first second that differs.
//
// Per frame of the level (from the frame in which its scene is loaded to the win screen's last
// click; the boot before it, main scene and loading screen, is boot_frame_*), in milliseconds:
//  - frame_*: wall clock of the whole frame, `Engine::Run(1)` (input, scene completions, physics steps, the
//    components' updates, animation and tweens, late update, the interface's layout and painting,
//    the GL submission) plus `glFinish`, so that llvmpipe's rasterisation of the frame is counted.
//    The offscreen picture is not read back (only a screenshot reads it). The bot's per-frame
//    decision (for a replay, only finding the screens' buttons) and the state hash are outside.
//  - cpu_*: the main thread's CPU time in `Engine::Run(1)`: simulation, interface and the GL
//    submission (llvmpipe's own threads rasterise; the two pinned cores are shared with them).
//  - sim_*: wall clock of the simulation (crowd, level, physics): the physics steps, Start/Update/routines,
//    animation and tweens, and late update.
//  - render_*: wall clock of the systems' render phase plus `glFinish`: interface layout and painting,
//  drawing.
//  - load_ms: the level scene's load (the completions phase of the frame in which it is loaded:
//    parsing, making its objects and the crowd's, waking them).
// `MARBLEMOB_REPLAY_FRAMES` names a file that gets one line per level frame of the last replay
// (frame, wall clock, CPU, render, in ms), to see where the slow frames fall.
#include "apps/marblemob/AutoPlay.h"
#include "apps/marblemob/StateHash.h"
#include "bench/BenchSmoke.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRecorder.h"
#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/data/GameDataAdapter.h"
#include "game/data/store/StoreDataMgr.h"
#include "game/sdk/SdkStartup.h"
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/tool/FileHelper.h"
#include "game/ui/EventManager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t kSeed = 1;
/// A level takes well under two minutes of game time; a stuck run ends there.
constexpr std::int64_t kFrameLimit = 120 * 60;
/// The smoke run (sanitizers, test command) plays the first second and a bit only.
constexpr std::int64_t kSmokeFrames = 75;

struct Recording {
    std::vector<engine::PointerScriptStep> steps;
    std::vector<std::uint64_t> hashes;  // one per second of game time
    std::string source;
    std::string error;
};

std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  fmt::format("marblemob-replay-bench-{}-{}", name, ::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

/// The engine with the main scene loaded, as the game boots it; null when it cannot start.
std::unique_ptr<engine::Engine> Boot(const std::filesystem::path& dataDir,
                                     std::unique_ptr<engine::IPointerBackend> pointer, bool draw) {
    // The game's static state as at process start: every run here starts clean.
    game::GameDataAdapter::ResetForTests();
    game::StoreDataMgr::ResetForTests();
    game::Tool::EventManager::ResetForTests();
    engine::EngineConfig config;
    config.assetsRoot = MARBLEMOB_ASSETS;
    config.streamingAssetsRoot = MARBLEMOB_STREAMING_ASSETS;
    config.dataDir = dataDir;
    config.headless = true;
    config.seed = kSeed;
    config.offscreenRendering = draw;
    config.pointerBackend = std::move(pointer);
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        return nullptr;
    }
    game::AnalyticsReportFile::SetRecording(engine->Settings().analytics);
    game::SdkStartup::OnApplicationStart(engine->GetResources(), engine->DataDir());
    if (engine->Scenes().LoadScene(0) == nullptr) {
        return nullptr;
    }
    return engine;
}

/// Appends the state hash when a new second of game time has begun; as `marblemob` does.
void HashSecond(engine::Engine& engine, std::vector<std::uint64_t>& hashes) {
    const auto second = static_cast<std::size_t>(engine.GetWorld().GetTime().GameTime());
    if (second > hashes.size()) {
        hashes.push_back(marblemob::StateHash(engine.GetWorld()));
    }
}

/// A recording written by `marblemob --record FILE`: FILE and FILE.hashes ("levels 1" and the hashes).
Recording ReadRecording(const std::filesystem::path& path) {
    Recording recording;
    recording.source = path.string();
    const auto steps = engine::PointerScript::Load(path);
    const auto text = game::FileHelper::ReadText(path.string() + ".hashes");
    std::optional<std::vector<std::uint64_t>> hashes;
    if (text) {
        std::istringstream header(*text);
        std::string word;
        int levels = 0;
        header >> word >> levels;
        if (word == "levels" && levels == 1) {
            hashes = marblemob::ParseHashes(text->substr(text->find('\n') + 1));
        }
    }
    if (!steps || !hashes) {
        recording.error = path.string() + " (and its .hashes) is not a recording of one level";
        return recording;
    }
    recording.steps = *steps;
    recording.hashes = *hashes;
    return recording;
}

/// The best-policy bot plays level 1 behind a recorder, headless and without drawing.
Recording RecordBestRun() {
    Recording recording;
    recording.source = "recorded at start (best policy, level 1)";
    auto script = std::make_unique<engine::ScriptedPointerBackend>();
    engine::ScriptedPointerBackend& pointer = *script;
    auto wrapped = std::make_unique<engine::PointerRecorder>(std::move(script));
    engine::PointerRecorder& recorder = *wrapped;
    const auto dataDir = FreshFolder("record");
    {
        auto engine = Boot(dataDir, std::move(wrapped), false);
        if (!engine) {
            recording.error = "the game cannot start";
            return recording;
        }
        std::ostringstream lines;
        marblemob::AutoPlay bot(*engine, pointer, marblemob::Policy::Best, kSeed, 1, lines);
        const std::int64_t limit = bench::Smoke() ? kSmokeFrames : kFrameLimit;
        for (std::int64_t frame = 0; frame < limit && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            engine->Run(1);
            HashSecond(*engine, recording.hashes);
        }
        if (!bot.Done() && !bench::Smoke()) {
            recording.error = "the bot did not finish the level";
        } else if (bot.Done() && bot.Won() != 1) {
            recording.error = "the bot lost the level: " + lines.str();
        }
        // The engine owns the recorder.
        const auto steps = recorder.Steps();
        recording.steps.assign(steps.begin(), steps.end());
    }
    std::filesystem::remove_all(dataDir);
    return recording;
}

const Recording& TheRecording() {
    static const Recording recording = [] {
        const char* file = std::getenv("MARBLEMOB_REPLAY_RECORDING");
        return file != nullptr && *file != '\0' ? ReadRecording(file) : RecordBestRun();
    }();
    return recording;
}

/// CPU time of the calling thread: the frame's own work, without waiting for the rasteriser.
double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Ms(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

/// p50, p99 and max of `values` as counters named `name`_p50 and so on.
void Percentiles(benchmark::State& state, const std::string& name, std::vector<double> values) {
    if (values.empty()) {
        return;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(index, values.size() - 1)];
    };
    state.counters[name + "_p50"] = at(0.50);
    state.counters[name + "_p99"] = at(0.99);
    state.counters[name + "_max"] = values.back();
}

void BM_ReplayLevel(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    game::RegisterGameTypes();
    const Recording& recording = TheRecording();
    if (!recording.error.empty()) {
        state.SkipWithError(recording.error.c_str());
        return;
    }
    // Per frame of the level (from the frame its scene is loaded to the last click on the win
    // screen), and the game's boot before it (the main scene, the loading screen).
    std::vector<double> frames;
    std::vector<double> cpus;
    std::vector<double> sims;
    std::vector<double> renders;
    std::vector<double> loads;
    std::vector<double> bootFrames;
    std::string differs;
    int endCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dataDir = FreshFolder("replay");
        auto script = std::make_unique<engine::ScriptedPointerBackend>(recording.steps);
        engine::ScriptedPointerBackend& pointer = *script;
        auto engine = Boot(dataDir, std::move(script), true);
        if (!engine || engine->Renderer() == nullptr) {
            state.SkipWithError("no game with an offscreen OpenGL 3.3 context");
            return;
        }
        bool levelLoaded = false;
        engine->Scenes().AddSceneLoaded([&levelLoaded](engine::Scene& scene, engine::LoadSceneMode) {
            levelLoaded = levelLoaded || scene.BuildIndex() >= 1;
        });
        std::ostringstream lines;
        marblemob::AutoPlay bot(*engine, pointer, marblemob::Policy::Replay, kSeed, 1, lines);
        std::vector<std::uint64_t> hashes;
        const std::int64_t limit = bench::Smoke() ? kSmokeFrames : kFrameLimit;
        state.ResumeTiming();
        for (std::int64_t frame = 0; frame < limit && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            const bool wasLoaded = levelLoaded;
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            engine->Run(1);
            const double cpuEnd = ThreadCpuMs();
            const auto drawn = Clock::now();
            engine->Renderer()->Finish();
            const auto end = Clock::now();
            const auto& phases = engine->Loop().LastPhaseTimes();
            if (!levelLoaded) {
                bootFrames.push_back(Ms(end - start));
            } else {
                frames.push_back(Ms(end - start));
                cpus.push_back(cpuEnd - cpuStart);
                sims.push_back(
                    Ms(phases.fixedSteps + phases.update + phases.afterUpdate + phases.lateUpdate));
                renders.push_back(Ms(phases.render + (end - drawn)));
            }
            if (levelLoaded && !wasLoaded) {
                loads.push_back(Ms(phases.completions));
            }
            HashSecond(*engine, hashes);
            if (hashes.size() > recording.hashes.size() ||
                (!hashes.empty() && hashes.back() != recording.hashes[hashes.size() - 1])) {
                differs = fmt::format("second {} differs from the recording", hashes.size());
                break;
            }
        }
        state.PauseTiming();
        if (differs.empty() && !bench::Smoke() && hashes.size() != recording.hashes.size()) {
            differs = fmt::format("the replay ran {} seconds, the recording {}", hashes.size(),
                                  recording.hashes.size());
        }
        if (differs.empty() && loads.empty()) {
            differs = "the level scene was never loaded";
        }
        if (auto* crowd = engine->GetWorld().FindObjectOfType<game::VoxelPlayerMgr>()) {
            endCount = crowd->Count();
        }
        engine.reset();
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();
        if (!differs.empty()) {
            state.SkipWithError(("replay: " + differs).c_str());
            return;
        }
    }
    if (const char* file = std::getenv("MARBLEMOB_REPLAY_FRAMES"); file != nullptr && *file != '\0') {
        // The last replay's frames are the vectors' last ones.
        std::ofstream out(file);
        const std::size_t perReplay = frames.size() / static_cast<std::size_t>(state.iterations());
        for (std::size_t i = frames.size() - perReplay; i < frames.size(); ++i) {
            out << fmt::format("{} {:.3f} {:.3f} {:.3f}\n", i + perReplay - frames.size(), frames[i], cpus[i],
                               renders[i]);
        }
    }
    Percentiles(state, "frame_ms", frames);
    Percentiles(state, "cpu_ms", cpus);
    Percentiles(state, "sim_ms", sims);
    Percentiles(state, "render_ms", renders);
    Percentiles(state, "load_ms", loads);
    Percentiles(state, "boot_frame_ms", bootFrames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["seconds_matched"] = static_cast<double>(recording.hashes.size());
    state.counters["end_count"] = endCount;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(recording.source + ", LP_NUM_THREADS=" + (threads != nullptr ? threads : "default"));
}
// One replay is about a thousand frames: a sample of its own. More with --benchmark_repetitions.
BENCHMARK(BM_ReplayLevel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
