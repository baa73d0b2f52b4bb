// Loading a level scene: parsing the file and making its objects (the crowd with all its figures,
// the track, the elements, the enemy), as GameMgr does at every level start.

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

namespace {

void BM_LoadLevel(benchmark::State& state) {
    game::RegisterGameTypes();
    engine::Log::SetLevel(engine::LogLevel::Error);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("marblemob-level-bench-" + std::to_string(::getpid()));
    engine::EngineConfig config;
    config.assetsRoot = MARBLEMOB_ASSETS;
    config.dataDir = dataDir;
    config.headless = true;
    auto engine = engine::Engine::Create(std::move(config));
    if (!engine) {
        state.SkipWithError("no engine");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->Scenes().LoadScene(level));
        state.PauseTiming();
        engine->RunFrame(1.0f / 60.0f);  // the previous copy goes at the end of a frame
        state.ResumeTiming();
    }
    engine.reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
