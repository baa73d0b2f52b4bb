// Costs of the pools: spawning and giving back pooled copies, in bulk (all handed out, then all given
// back) and as the steady cycle of the crowd's balls (one out, one back, from a modest free list).

#include "bench/BenchSmoke.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "game/tool/loader/AssetManager.h"
#include "game/tool/pool/ObjPools.h"
#include "game/tool/pool/Pools.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Single cycles per iteration of the cycle benchmarks.
const int kCycles = bench::Smoke() ? 1000 : 100000;

/// Copies handed out at once: the large case only for figures.
void Counts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000);
    if (!bench::Smoke()) {
        benchmark->Arg(10000);
    }
}

/// A resources folder of its own holding one small template, removed when done.
class BenchResources {
public:
    BenchResources()
        : _root(std::filesystem::temp_directory_path() /
                ("marblemob-poolbench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(_root / "Prefab/Objs");
        std::ofstream(_root / "Prefab/Objs/BlueSphere.prefab")
            << R"({"objects": [{"name": "BlueSphere", "tag": "BodyPart", "scale": [0.2, 0.2, 0.2]}]})";
    }
    ~BenchResources() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    BenchResources(const BenchResources&) = delete;
    BenchResources& operator=(const BenchResources&) = delete;
    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

struct BenchWorld {
    BenchResources files;
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Resources resources{files.Root(), world.Completions()};

    BenchWorld() {
        world.CreateScene("Main", 0);
        engine::RegisterSceneAssetKinds(resources);
        world.GetServices().resources = &resources;
        world.CreateObject("AssetManager").AddComponent<game::AssetManager>();
    }
    ~BenchWorld() { game::AssetManager::Clear(); }

    game::ObjPools& MakeObjPools(int originCount) {
        auto& object = world.CreateObject("ObjPools");
        object.SetActive(false);
        auto& pool = object.AddComponent<game::ObjPools>();
        pool.OriginCount = originCount;
        object.SetActive(true);
        loop.RunFrame(0.02f);
        return pool;
    }
    game::Pools& MakePools(int preallocate) {
        auto& object = world.CreateObject("Pools");
        object.SetActive(false);
        auto& pools = object.AddComponent<game::Pools>();
        game::Pool bin;
        bin.Template = resources.Load<engine::Prefab>("Prefab/Objs/BlueSphere");
        bin.InstancesToPreallocate = preallocate;
        pools.recycleBinCollection = {bin};
        pools.cullExcessObjectsInterval = 0.0f;
        object.SetActive(true);
        return pools;
    }
};

// Template pool: N copies handed out, then all N given back at once, from a list pre-filled with N.
void BM_ObjPoolsSpawnAllThenGiveBackAll(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchWorld bench;
    game::ObjPools& pool = bench.MakeObjPools(static_cast<int>(count));
    std::vector<engine::GameObject*> out(count);
    for (auto _ : state) {
        for (auto& copy : out) {
            copy = pool.Spawn("BlueSphere");
        }
        for (auto* copy : out) {
            pool.DeSpawn(copy, 0.0f);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjPoolsSpawnAllThenGiveBackAll)->Apply(Counts)->Unit(benchmark::kMillisecond);

// Template pool: 100,000 single spawn-and-give-back cycles on a list of 500 free copies.
void BM_ObjPoolsCycle100k(benchmark::State& state) {
    BenchWorld bench;
    game::ObjPools& pool = bench.MakeObjPools(500);
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) {
            engine::GameObject* copy = pool.Spawn("BlueSphere");
            pool.DeSpawn(copy, 0.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_ObjPoolsCycle100k)->Unit(benchmark::kMillisecond);

// Recycle bin: N copies spawned at a position, then all N given back, from a bin preallocated with N.
void BM_PoolsSpawnAllThenDespawnAll(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchWorld bench;
    bench.MakePools(static_cast<int>(count));
    std::vector<engine::GameObject*> out(count);
    const glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    for (auto _ : state) {
        for (auto& copy : out) {
            copy = game::Pools::Spawn("BlueSphere", glm::vec3(1.0f, 0.0f, 2.0f), rotation);
        }
        for (auto* copy : out) {
            game::Pools::Despawn(copy);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolsSpawnAllThenDespawnAll)->Apply(Counts)->Unit(benchmark::kMillisecond);

// Recycle bin: 100,000 single spawn-and-give-back cycles on a bin of 500 free copies.
void BM_PoolsCycle100k(benchmark::State& state) {
    BenchWorld bench;
    bench.MakePools(500);
    const glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) {
            engine::GameObject* copy = game::Pools::Spawn("BlueSphere", glm::vec3(0.0f), rotation);
            game::Pools::Despawn(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_PoolsCycle100k)->Unit(benchmark::kMillisecond);

}  // namespace
