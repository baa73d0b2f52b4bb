// The crowd's per-frame costs on the real engine and the real ball template:
// - BM_CrowdGlide: bones animated, every ball gliding into its slot through the crowd's contiguous
//   pass, and every ball's world sphere made for the renderer in the figure's pass over bones then
//   slots; against BM_CrowdGlideBaseline, the same work done by one heap object per ball with a
//   virtual update that glides its transform, then reads its world sphere through that transform
//   (as a renderer drawing one object per ball does);
// - BM_CrowdHold and BM_CrowdHoldBaseline: the same with every ball settled in its slot (a crowd
//   running between gates), bones still animated;
// - BM_CrowdFrame: the glide plus the physics step with its trigger pass, the crowd running through
//   50 gates (balls of one figure are not paired with each other);
// - allocations of the final burst of 1,000 balls and of a figure change of 400 balls, counted by the
//   replaced global operator new below.

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/crowd/BallFlights.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelMove.h"
#include "game/crowd/VoxelPlayer.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/crowd/VoxelVehicle.h"
#include "game/tool/audio/VibrationManager.h"
#include "game/tool/pool/ObjPools.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<std::size_t> gAllocations{0};

}  // namespace

namespace {

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Balls on one bone row, about what a limb of the game's rigs carries.
constexpr int kBallsPerBone = 50;
/// Frames between scatters: a glide from 2 units away takes about a second.
constexpr int kFramesPerScatter = 40;

/// A headless engine with the game's types and assets, a level scene and the ball pool.
struct CrowdWorld {
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("marblemob-crowdbench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;

    CrowdWorld() {
        game::RegisterGameTypes();
        engine::EngineConfig config;
        config.assetsRoot = MARBLEMOB_ASSETS;
        config.dataDir = dataDir;
        config.headless = true;
        engine = engine::Engine::Create(std::move(config));
        auto& world = engine->GetWorld();
        world.SetActiveScene(world.CreateScene("Level"));
        game::VibrationManager::SetService(world.GetServices().vibration);
        world.BeginBatch();
        world.CreateObject("ObjPools").AddComponent<game::ObjPools>().OriginCount = 1;
        // A level always draws its track: the world's lists of drawables never run empty (and are
        // never dropped and made again) while balls come and go.
        world.CreateObject("Track").AddComponent<engine::MeshRenderer>();
        world.EndBatch();
        engine->Physics().IgnoreLayerCollision(engine::LayerMask::kBodyPart, engine::LayerMask::kBodyPart);
        engine->RunFrame(kFrame);
    }
    ~CrowdWorld() {
        engine.reset();
        game::VibrationManager::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    CrowdWorld(const CrowdWorld&) = delete;
    CrowdWorld& operator=(const CrowdWorld&) = delete;
    [[nodiscard]] engine::World& World() const { return engine->GetWorld(); }
};

/// A figure of `slots` balls on rows of `kBallsPerBone`, one bone per row, all under `parent`.
game::VoxelPlayer& MakeFigure(engine::World& world, engine::Transform& parent, int slots,
                              std::vector<engine::Transform*>* bones = nullptr) {
    auto& object = world.CreateObject("Figure" + std::to_string(slots), &parent);
    auto& vehicle = object.AddComponent<game::VoxelVehicle>();
    for (int row = 0; row * kBallsPerBone < slots; ++row) {
        const int balls = std::min(kBallsPerBone, slots - row * kBallsPerBone);
        auto& bone = world.CreateObject("Bone", &object.GetTransform());
        bone.GetTransform().SetLocalPosition(
            {0.0f, 0.2f * static_cast<float>(row % 20), 0.2f * static_cast<float>(row / 20)});
        auto& tip = world.CreateObject("Tip", &bone.GetTransform());
        tip.GetTransform().SetLocalPosition({-0.15f * static_cast<float>(balls - 1) - 0.01f, 0.0f, 0.0f});
        vehicle._voxelLines.push_back(game::VoxelLine{{engine::Ref<engine::Transform>(&bone.GetTransform()),
                                                       engine::Ref<engine::Transform>(&tip.GetTransform())}});
        if (bones != nullptr) {
            bones->push_back(&bone.GetTransform());
        }
    }
    auto& figure = object.AddComponent<game::VoxelPlayer>();
    figure._voxelVehicle = engine::Ref<game::VoxelVehicle>(&vehicle);
    return figure;
}

/// Swings every bone as a run cycle would, each with its own phase.
void AnimateBones(const std::vector<engine::Transform*>& bones, float time) {
    float phase = 0.0f;
    for (engine::Transform* bone : bones) {
        bone->SetLocalRotation(
            glm::angleAxis(0.6f * std::sin(8.0f * time + phase), glm::vec3(0.0f, 0.0f, 1.0f)));
        phase += 0.7f;
    }
}

/// One crowd of `count` balls on one figure, every ball placed and gliding.
struct GlideScene {
    CrowdWorld crowd;
    engine::GameObject* root = nullptr;
    game::VoxelPlayer* figure = nullptr;
    std::vector<engine::Transform*> bones;
    std::vector<game::BodyPartFly*> balls;
    float time = 0.0f;

    explicit GlideScene(int count) {
        auto& world = crowd.World();
        world.BeginBatch();
        root = &world.CreateObject("Crowd");
        figure = &MakeFigure(world, root->GetTransform(), count, &bones);
        world.EndBatch();
        crowd.engine->RunFrame(kFrame);
        figure->Initi([] {});
        game::BallFlights::For(world).Reserve(static_cast<std::size_t>(count));
        figure->Add(count);
        for (engine::GameObject* ball : figure->AllObjects()) {
            balls.push_back(ball->GetComponent<game::BodyPartFly>());
        }
    }
    /// Every ball back to a spot 2 units below its slot, gliding again.
    void Scatter() {
        for (game::BodyPartFly* ball : balls) {
            auto& transform = ball->GetTransform();
            const glm::vec3 slot = figure->PosList()[static_cast<std::size_t>(ball->HolderSlot())].LocalPos;
            ball->StopFlying();  // a running glide would overwrite the transform written next
            transform.SetLocalPosition(slot + glm::vec3(0.5f, -2.0f, 0.3f));
            ball->Fly(slot, nullptr);
        }
    }
};

/// What a renderer reads of one ball drawn as its own object: its world centre and radius.
glm::vec4 SphereOf(const engine::Transform& transform) {
    const glm::mat4& model = transform.LocalToWorldMatrix();
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {model[3].x, model[3].y, model[3].z, 0.5f * scale};
}

/// The object-per-ball way: each ball is a heap object whose virtual update glides its own transform.
class BallObject {
public:
    virtual ~BallObject() = default;
    virtual void Update(float seconds) = 0;
    [[nodiscard]] virtual glm::vec4 Sphere() const = 0;
};

class GlidingBall final : public BallObject {
public:
    GlidingBall(engine::Transform& transform, const glm::vec3& target)
        : _transform(&transform), _target(target) {}
    void Update(float seconds) override {
        if (!_gliding) {
            return;
        }
        const glm::vec3 local =
            glm::mix(_transform->LocalPosition(), _target, std::min(seconds * _lerpSpeed, 1.0f));
        _transform->SetLocalPosition(local);
        const glm::vec3 offset = local - _target;
        if (glm::dot(offset, offset) < 0.0001f) {
            _gliding = false;
        }
    }
    [[nodiscard]] glm::vec4 Sphere() const override { return SphereOf(*_transform); }
    void Restart() { _gliding = true; }
    void Settle() { _gliding = false; }

private:
    engine::Transform* _transform;
    glm::vec3 _target;
    float _lerpSpeed = game::BodyPartFly::LerpSpeed;
    bool _gliding = true;
};

void PerBall(benchmark::State& state) {
    state.counters["ns_per_ball"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CrowdPass(benchmark::State& state, bool gliding) {
    GlideScene scene(static_cast<int>(state.range(0)));
    auto& flights = game::BallFlights::For(scene.crowd.World());
    if (!gliding) {
        for (game::BodyPartFly* ball : scene.balls) {
            ball->StopFlying();
        }
    }
    int frame = 0;
    for (auto _ : state) {
        if (gliding && frame++ % kFramesPerScatter == 0) {
            state.PauseTiming();
            scene.Scatter();
            state.ResumeTiming();
        }
        scene.time += kFrame;
        AnimateBones(scene.bones, scene.time);
        flights.Step(kFrame);
        scene.figure->StepGlides(kFrame);
        scene.figure->UpdateSpheres();
        benchmark::DoNotOptimize(scene.figure->Spheres().data());
    }
    if (scene.figure->Spheres().size() != scene.balls.size()) {
        state.SkipWithError("the figure did not make a sphere for every ball");
    }
    // A glide takes about 60 frames and the balls are scattered every 40: all must still glide.
    if (gliding && static_cast<std::size_t>(scene.figure->GlidingCount()) != scene.balls.size()) {
        state.SkipWithError("not every ball was gliding");
    }
    PerBall(state);
}

void CrowdPassBaseline(benchmark::State& state, bool gliding) {
    GlideScene scene(static_cast<int>(state.range(0)));
    // The balls leave the crowd's pass; each gets a heap object of its own.
    std::vector<std::unique_ptr<BallObject>> objects;
    std::vector<GlidingBall*> gliders;
    std::vector<glm::vec4> spheres;
    spheres.reserve(scene.balls.size());
    for (game::BodyPartFly* ball : scene.balls) {
        ball->StopFlying();
        const glm::vec3 slot = scene.figure->PosList()[static_cast<std::size_t>(ball->HolderSlot())].LocalPos;
        auto object = std::make_unique<GlidingBall>(ball->GetTransform(), slot);
        if (!gliding) {
            object->Settle();
        }
        gliders.push_back(object.get());
        objects.push_back(std::move(object));
    }
    int frame = 0;
    for (auto _ : state) {
        if (gliding && frame++ % kFramesPerScatter == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < gliders.size(); ++i) {
                auto& transform = scene.balls[i]->GetTransform();
                transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(0.5f, -2.0f, 0.3f));
                gliders[i]->Restart();
            }
            state.ResumeTiming();
        }
        scene.time += kFrame;
        AnimateBones(scene.bones, scene.time);
        spheres.clear();
        for (const auto& object : objects) {
            object->Update(kFrame);
            spheres.push_back(object->Sphere());
        }
        benchmark::DoNotOptimize(spheres.data());
    }
    PerBall(state);
}

void BM_CrowdGlide(benchmark::State& state) {
    CrowdPass(state, true);
}
void BM_CrowdGlideBaseline(benchmark::State& state) {
    CrowdPassBaseline(state, true);
}
void BM_CrowdHold(benchmark::State& state) {
    CrowdPass(state, false);
}
void BM_CrowdHoldBaseline(benchmark::State& state) {
    CrowdPassBaseline(state, false);
}
/// The four crowd sizes, and with repetitions the fastest of them besides the median: on a shared
/// host a run lands in a slow mode now and then (about 1.7 times slower, whatever the size), and the
/// fastest repetition is the one that shows what the pass itself costs.
void CrowdSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
    benchmark->ComputeStatistics("min", [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    });
}
BENCHMARK(BM_CrowdGlide)->Apply(CrowdSizes);
BENCHMARK(BM_CrowdGlideBaseline)->Apply(CrowdSizes);
BENCHMARK(BM_CrowdHold)->Apply(CrowdSizes);
BENCHMARK(BM_CrowdHoldBaseline)->Apply(CrowdSizes);

/// The glide plus one physics step per frame, the crowd running at 30 units a second through 50 gate
/// triggers 6 units apart (the track loops so that it keeps meeting them).
void BM_CrowdFrame(benchmark::State& state) {
    GlideScene scene(static_cast<int>(state.range(0)));
    auto& world = scene.crowd.World();
    world.BeginBatch();
    for (int i = 0; i < 50; ++i) {
        auto& gate = world.CreateObject("Gate");
        gate.GetTransform().SetPosition({0.0f, 1.0f, 6.0f * static_cast<float>(i + 1)});
        auto& box = gate.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({8.0f, 3.0f, 0.2f});
    }
    world.EndBatch();
    scene.crowd.engine->RunFrame(kFrame);
    auto& flights = game::BallFlights::For(world);
    auto& physics = scene.crowd.engine->Physics();
    int frame = 0;
    float z = 0.0f;
    for (auto _ : state) {
        if (frame++ % kFramesPerScatter == 0) {
            state.PauseTiming();
            scene.Scatter();
            state.ResumeTiming();
        }
        scene.time += kFrame;
        z = std::fmod(z + 30.0f * kFrame, 306.0f);
        scene.root->GetTransform().SetPosition({0.0f, 0.0f, z});
        AnimateBones(scene.bones, scene.time);
        flights.Step(kFrame);
        scene.figure->StepGlides(kFrame);
        scene.figure->UpdateSpheres();
        physics.Step(kFrame);
    }
    PerBall(state);
}
BENCHMARK(BM_CrowdFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

/// A crowd manager with two kinds whose figures each hold 1,000 (Vehicle) or 400 (Animal) balls.
struct CrowdScene {
    CrowdWorld crowd;
    game::VoxelPlayerMgr* mgr = nullptr;

    explicit CrowdScene(int vehicleSlots, int animalSlots) {
        auto& world = crowd.World();
        world.BeginBatch();
        auto& root = world.CreateObject("Crowd");
        root.SetTag("Player");
        auto& side = world.CreateObject("Horizontal", &root.GetTransform());
        mgr = &root.AddComponent<game::VoxelPlayerMgr>();
        auto& move = root.AddComponent<game::VoxelMove>();
        move._horizontalMoveTr = engine::Ref<engine::Transform>(&side.GetTransform());
        game::VoxelPlayerKind vehicles{
            game::VoxelType::Vehicle,
            {engine::Ref<game::VoxelPlayer>(&MakeFigure(world, side.GetTransform(), vehicleSlots))}};
        game::VoxelPlayerKind animals{
            game::VoxelType::Animal,
            {engine::Ref<game::VoxelPlayer>(&MakeFigure(world, side.GetTransform(), animalSlots))}};
        mgr->_allKindsVoxelPlayer = {vehicles, animals};
        mgr->_startCount = std::min(vehicleSlots, animalSlots - 1);
        world.EndBatch();
        crowd.engine->RunFrame(kFrame);
        mgr->OnIniti([] {});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            crowd.engine->RunFrame(kFrame);
        }
    }
};

/// Blast of a full 1,000-ball figure, over its four frames, until every ball is back in the pool;
/// then the figure is refilled (not timed). Reports the allocations of the burst itself.
void BM_CrowdBlastAllocations(benchmark::State& state) {
    CrowdScene scene(1000, 401);
    auto& mgr = *scene.mgr;
    auto* figure = mgr.CurrentFigure();
    auto refill = [&] {
        figure->Clear();
        figure->Add(1000);
        scene.Frames(90);  // the glides end
    };
    refill();
    // One burst and its flights (5 s) to warm every list up.
    mgr.Blast();
    scene.Frames(360);
    std::size_t allocations = 0;
    std::size_t bursts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        refill();
        const std::size_t before = gAllocations.load();
        state.ResumeTiming();
        mgr.Blast();
        scene.Frames(4);
        state.PauseTiming();
        allocations += gAllocations.load() - before;
        ++bursts;
        scene.Frames(330);  // the flying balls go back to the pool
        state.ResumeTiming();
    }
    state.counters["allocs_per_blast"] = static_cast<double>(allocations) / static_cast<double>(bursts);
}
BENCHMARK(BM_CrowdBlastAllocations)->Iterations(3)->Unit(benchmark::kMicrosecond);

/// A kind change that moves 400 balls into the other kind's figure and back.
void BM_CrowdFigureChangeAllocations(benchmark::State& state) {
    CrowdScene scene(1000, 401);
    auto& mgr = *scene.mgr;
    mgr.ChangeVoxelType(game::VoxelType::Animal);
    mgr.ChangeVoxelType(game::VoxelType::Vehicle);
    scene.Frames(2);
    std::size_t allocations = 0;
    std::size_t changes = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocations.load();
        mgr.ChangeVoxelType(game::VoxelType::Animal);
        mgr.ChangeVoxelType(game::VoxelType::Vehicle);
        allocations += gAllocations.load() - before;
        changes += 2;
        benchmark::DoNotOptimize(mgr.Index());
    }
    state.counters["balls_moved"] = static_cast<double>(mgr.CurrentFigure()->HeldCount());
    state.counters["allocs_per_change"] = static_cast<double>(allocations) / static_cast<double>(changes);
}
BENCHMARK(BM_CrowdFigureChangeAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
