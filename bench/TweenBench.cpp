// Costs of the tween system: advancing many running tweens, and the churn of tweens started and
// finished every frame, with the heap allocations made while the pool is in steady state.

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting replacements of the global allocation functions. GCC sees malloc behind the replaced
// operator new and free behind delete, and would call the pair mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void AdvanceFrame(engine::World& world, engine::TweenManager& tweens) {
    world.GetTime().BeginFrame(kFrame);
    tweens.AfterUpdate(world);
}

// N endless yoyo tweens of local position, the shape of the level's swinging and sliding obstacles.
void BM_AdvanceRunningTweens(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Main", 0);
    engine::TweenManager tweens;
    for (int i = 0; i < state.range(0); ++i) {
        auto& transform = world.CreateObject("Obstacle").GetTransform();
        tweens.MoveLocal(transform, {1, 2, 3}, 2.0f)
            .SetEase(engine::Ease::InOutExpo)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    AdvanceFrame(world, tweens);
    const long before = allocations.load();
    for (auto _ : state) {
        AdvanceFrame(world, tweens);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N short scale tweens started every frame and finishing after 0.1 s (pulses, press effects), plus
// one small sequence per frame: the pool reaches its high-water mark and then reuses its slots.
void BM_StartAndFinishTweensEveryFrame(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Main", 0);
    engine::TweenManager tweens;
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < state.range(0); ++i) {
        targets.push_back(&world.CreateObject("Pulse").GetTransform());
    }
    int calls = 0;
    const auto frame = [&] {
        for (auto* target : targets) {
            tweens.Scale(*target, 1.2f, 0.1f);
        }
        tweens.NewSequence()
            .Append(tweens.MoveLocalY(*targets.front(), -2.0f, 0.05f))
            .AppendCallback([&calls] { ++calls; });
        AdvanceFrame(world, tweens);
    };
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    const long before = allocations.load();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["running"] = static_cast<double>(tweens.ActiveCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_StartAndFinishTweensEveryFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
