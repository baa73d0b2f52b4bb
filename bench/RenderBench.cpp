// One offscreen frame of 5,000 balls at 540 x 960, drawn five ways, and the frame without balls
// (with flat faces lit per vertex, and lit per pixel as before).
// Mesa's llvmpipe reads LP_NUM_THREADS when its context is made: run the program once as it is and
// once with LP_NUM_THREADS=2 to compare thread counts.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/HiddenSpheres.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kBalls = 5000;

struct Gl {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlRenderTarget> target;
};

Gl* Context() {
    static Gl* gl = [] {
        auto* made = new Gl();
        made->window = GlWindow::OpenOffscreen("render bench", kWidth, kHeight);
        if (made->window) {
            made->renderer = GlRenderer::Create(*made->window);
            made->target = GlRenderTarget::Create(kWidth, kHeight);
        }
        return made;
    }();
    return gl->renderer && gl->target ? gl : nullptr;
}

/// A crowd of balls as the game shows it: a block 25 wide, 20 deep and 10 high seen from behind
/// and above, on a ground plane.
void BuildCrowd(World& world, const std::shared_ptr<Mesh>& ballMesh, int ballCount) {
    world.CreateScene("Bench");
    auto& cameraObject = world.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 9.0f, -12.0f});
    cameraObject.GetTransform().SetEulerAngles({35.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<Camera>().SetFieldOfView(73.1f);
    world.CreateObject("Light").GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    world.Find("Light")->AddComponent<DirectionalLight>();

    auto ground = std::make_shared<Material>(ShaderKind::Lit);
    auto& plane = world.CreateObject("Ground").AddComponent<MeshRenderer>();
    plane.SetMesh(MeshFactory::Builtin("Plane"));
    plane.SetSharedMaterial(ground);
    plane.GetTransform().SetLocalScale({2.0f, 1.0f, 4.0f});

    auto balls = std::make_shared<Material>(ShaderKind::Toon);
    balls->SetColor("_Color", {0.2f, 0.5f, 1.0f, 1.0f});
    balls->SetColor("_SColor", {0.1f, 0.2f, 0.6f, 1.0f});
    for (int i = 0; i < ballCount; ++i) {
        const float x = static_cast<float>(i % 25) * 0.3f - 3.6f;
        const float z = static_cast<float>((i / 25) % 20) * 0.3f;
        const float y = static_cast<float>(i / 500) * 0.3f + 0.15f;
        auto& ball = world.CreateObject("Ball").AddComponent<MeshRenderer>();
        ball.GetTransform().SetPosition({x, y, z});
        ball.GetTransform().SetLocalScale(glm::vec3(0.3f));
        ball.SetMesh(ballMesh);
        ball.SetSharedMaterial(balls);
    }
}

void DrawCrowd(benchmark::State& state, bool impostors, bool instancing,
               const std::shared_ptr<Mesh>& ballMesh, int ballCount = kBalls, int samples = 1,
               bool points = true, bool cull = true, bool flatFill = true) {
    Gl* gl = Context();
    if (gl == nullptr) {
        state.SkipWithError("no OpenGL 3.3 context on SDL's offscreen driver");
        return;
    }
    World world;
    BuildCrowd(world, ballMesh, ballCount);
    gl->renderer->SetTarget(gl->target.get());
    gl->renderer->Settings().sphereImpostors = impostors;
    gl->renderer->Settings().instancing = instancing;
    gl->renderer->Settings().samples = samples;
    gl->renderer->Settings().pointImpostors = points;
    gl->renderer->Settings().cullHiddenBalls = cull;
    gl->renderer->Settings().facetsPerVertex = flatFill;
    gl->renderer->Settings().fogOnlyWhereReached = flatFill;
    gl->renderer->DrawFrame(world);  // uploads the meshes
    gl->renderer->Finish();
    for (auto _ : state) {
        gl->renderer->DrawFrame(world);
        gl->renderer->Finish();
    }
    const auto& stats = gl->renderer->LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["hidden"] = static_cast<double>(stats.hiddenBalls);
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads != nullptr ? threads : "default"));
}

void BM_BallsAsInstancedImpostors(benchmark::State& state) {
    DrawCrowd(state, true, true, MeshFactory::Builtin("Sphere"));
}

// The same with every ball given to the rasteriser, hidden or not, for comparison.
void BM_BallsAsImpostorsHiddenOnesToo(benchmark::State& state) {
    DrawCrowd(state, true, true, MeshFactory::Builtin("Sphere"), kBalls, 1, true, false);
}

// And also every ball a triangle around its outline: the way before points and the hidden balls.
void BM_BallsAsTriangleImpostors(benchmark::State& state) {
    DrawCrowd(state, true, true, MeshFactory::Builtin("Sphere"), kBalls, 1, false, false);
}

// The same with 4 samples per pixel, as the game draws in a window.
void BM_BallsAsInstancedImpostorsMultisampled(benchmark::State& state) {
    DrawCrowd(state, true, true, MeshFactory::Builtin("Sphere"), kBalls, 4);
}

// The baseline: an 80-triangle sphere per ball, one draw call each.
void BM_BallsAsMeshSpheresOneDrawEach(benchmark::State& state) {
    DrawCrowd(state, false, false, MeshFactory::Sphere(0.5f, 10, 5));
}

void BM_BallsAsMeshSpheresInstanced(benchmark::State& state) {
    DrawCrowd(state, false, true, MeshFactory::Sphere(0.5f, 10, 5));
}

// What a frame costs without balls: clearing, the ground, finishing.
void BM_GroundOnly(benchmark::State& state) {
    DrawCrowd(state, true, true, MeshFactory::Builtin("Sphere"), 0);
}

// The same with the ground lit per pixel and fogged (no fog is set): the way before, to compare.
void BM_GroundOnlyLitPerPixel(benchmark::State& state) {
    DrawCrowd(state, true, true, MeshFactory::Builtin("Sphere"), 0, 1, true, true, false);
}

// The main thread's share of the crowd's picture before the rasteriser starts: finding the balls
// no pixel shows, for the bench crowd seen by its camera.
void BM_FindHiddenBalls(benchmark::State& state) {
    World world;
    BuildCrowd(world, MeshFactory::Builtin("Sphere"), kBalls);
    Camera* camera = Camera::Main(world);
    camera->SetPixelSize(kWidth, kHeight);
    std::vector<float> spheres;
    for (const MeshRenderer* ball : world.FindObjectsOfType<MeshRenderer>()) {
        if (ball->GetGameObject().Name() != "Ball") {
            continue;
        }
        const glm::vec3 centre = ball->GetTransform().Position();
        spheres.insert(spheres.end(), {centre.x, centre.y, centre.z, 0.15f});
    }
    HiddenSpheres finder;
    std::vector<std::uint8_t> hidden;
    std::size_t count = 0;
    for (auto _ : state) {
        count =
            finder.Find(spheres, camera->ViewMatrix(), camera->ProjectionMatrix(), kWidth, kHeight, hidden);
        benchmark::DoNotOptimize(hidden.data());
    }
    state.counters["hidden"] = static_cast<double>(count);
}

BENCHMARK(BM_FindHiddenBalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GroundOnlyLitPerPixel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BallsAsInstancedImpostors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BallsAsImpostorsHiddenOnesToo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BallsAsTriangleImpostors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BallsAsInstancedImpostorsMultisampled)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BallsAsMeshSpheresOneDrawEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BallsAsMeshSpheresInstanced)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
