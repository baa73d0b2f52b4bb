// Costs of the engine core's per-frame work: component updates, routine resumption and world
// transforms.

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

class Spinner final : public engine::Component {
public:
    void Update() override {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + glm::vec3(0, 0, 0.01f));
    }
};

// One frame of the loop with N objects, each with one component that moves its object every frame.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::World world;
    engine::FrameLoop loop(world);
    world.CreateScene("Main", 0);
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("Object").AddComponent<Spinner>();
    }
    loop.RunFrame(1.0f / 60.0f);  // everything starts
    for (auto _ : state) {
        loop.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Host final : public engine::Component {};

// One frame with 1,000 updating objects beside N others that `addOther` makes.
template <typename AddOther>
void FrameBeside(benchmark::State& state, AddOther addOther) {
    engine::World world;
    engine::FrameLoop loop(world);
    world.CreateScene("Main", 0);
    for (int i = 0; i < 1000; ++i) {
        world.CreateObject("Object").AddComponent<Spinner>();
    }
    for (int i = 0; i < state.range(0); ++i) {
        addOther(world);
    }
    loop.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        loop.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1000));
}

// Beside pooled copies: made active, then put away before their first frame, as pools and hidden
// panels do; they wait for a start that does not come.
void BM_FrameWithPooledObjects(benchmark::State& state) {
    FrameBeside(state, [](engine::World& world) {
        auto& copy = world.CreateObject("Copy");
        copy.AddComponent<Spinner>();
        copy.SetActive(false);
    });
}
BENCHMARK(BM_FrameWithPooledObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Beside active components that have no per-frame hook (colliders, renderers, data holders).
void BM_FrameWithIdleComponents(benchmark::State& state) {
    FrameBeside(state, [](engine::World& world) { world.CreateObject("Idle").AddComponent<Host>(); });
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

// The routine phase resuming N routines that each wait one frame.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Main", 0);
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) {
        host.StartRoutine(EveryFrame(counter));
    }
    for (auto _ : state) {
        world.GetTime().BeginFrame(1.0f / 60.0f);
        world.RunRoutines();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moving the root of an N-node tree, then reading every node's world position.
void BM_WorldTransformsAfterMovingRoot(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Main", 0);
    std::vector<engine::Transform*> nodes;
    nodes.push_back(&world.CreateObject("Root").GetTransform());
    std::mt19937 random(7);
    for (int i = 1; i < state.range(0); ++i) {
        // A parent picked uniformly among the nodes made so far: a random tree some 20 levels deep.
        std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
        auto& node = world.CreateObject("Node", nodes[pick(random)]).GetTransform();
        node.SetLocalPosition({0.1f, 0.2f, 0.3f});
        node.SetLocalEulerAngles({0, 5, 0});
        nodes.push_back(&node);
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        nodes.front()->SetLocalPosition({x, 0, 0});
        glm::vec3 sum(0);
        for (auto* node : nodes) {
            sum += node->Position();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldTransformsAfterMovingRoot)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A pool's parent with N children destroyed at the end of a frame, in a loaded scene, and a world
// holding such a pool torn down.
void MakePool(engine::World& world, int count) {
    auto& pool = world.CreateObject("Pool");
    for (int i = 0; i < count; ++i) {
        world.CreateObject("Ball").GetTransform().SetParent(&pool.GetTransform(), false);
    }
}

void BM_DestroyParentOfChildren(benchmark::State& state) {
    engine::World world;
    engine::FrameLoop loop(world);
    world.CreateScene("Main", 0);
    for (auto _ : state) {
        state.PauseTiming();
        MakePool(world, static_cast<int>(state.range(0)));
        auto* pool = world.Find("Pool");
        state.ResumeTiming();
        world.Destroy(*pool);
        loop.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyParentOfChildren)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_TearDownWorldWithPool(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->CreateScene("Main", 0);
        MakePool(*world, static_cast<int>(state.range(0)));
        world->DontDestroyOnLoad(*world->Find("Pool"));
        state.ResumeTiming();
        world.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TearDownWorldWithPool)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
