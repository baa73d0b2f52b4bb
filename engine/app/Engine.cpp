#include "engine/app/Engine.h"

#include "engine/anim/AnimAssetKinds.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/input/sdl/SdlKeyboardFeed.h"
#include "engine/input/sdl/SdlPointerBackend.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Environment.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StreamingAssets.h"
#include "engine/platform/Vibration.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/imgui/ImmediateGui.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

namespace engine {
namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

/// Feeds the pointer and the keyboard their events at the start of every frame.
class InputSystem final : public System {
public:
    InputSystem(PointerInput& input, KeyboardInput& keyboard) : _input(input), _keyboard(keyboard) {}
    void BeginFrame(World&) override {
        _input.BeginFrame();
        _keyboard.BeginFrame();
    }

private:
    PointerInput& _input;
    KeyboardInput& _keyboard;
};

}  // namespace

std::unique_ptr<Engine> Engine::Create(EngineConfig config) {
    std::unique_ptr<Engine> engine(new Engine());
    engine->_config = std::move(config);
    EngineConfig& cfg = engine->_config;

    auto dataDir = DataDir::Open(cfg.dataDir, Environment::Process());
    if (!dataDir) {
        return nullptr;
    }
    engine->_dataDir = dataDir->Path();

    auto buildList = BuildList::Load(cfg.assetsRoot / "Scenes" / "BuildList.json");
    if (!buildList || buildList->Size() == 0) {
        Log::Error("Engine: no scenes to run: the build list under '{}' is missing or empty",
                   (cfg.assetsRoot / "Scenes").string());
        return nullptr;
    }

    engine->_world = std::make_unique<World>();
    World& world = *engine->_world;
    world.GetRandom().Reseed(cfg.seed);
    engine->_loop = std::make_unique<FrameLoop>(world);
    engine->_resources = std::make_unique<Resources>(cfg.assetsRoot / "Resources", world.Completions());
    RegisterSceneAssetKinds(*engine->_resources);
    RegisterAnimAssetKinds(*engine->_resources);
    RegisterAnimTypes();
    RegisterRenderAssetKinds(*engine->_resources);
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    ui::RegisterUIAssetKinds(*engine->_resources);
    ui::RegisterUITypes();
    engine->_scenes = std::make_unique<SceneManager>(world, *engine->_resources, cfg.assetsRoot / "Scenes",
                                                     std::move(*buildList));
    engine->_preferences = std::make_unique<Preferences>(dataDir->File("prefs.sqlite3"));
    const auto streamingRoot = cfg.streamingAssetsRoot.empty() ? cfg.assetsRoot / "StreamingAssets" : cfg.streamingAssetsRoot;
    engine->_streaming = std::make_unique<StreamingAssets>(streamingRoot, world.Completions());

    if (!cfg.headless && !HasDisplay()) {
        Log::Info("Engine: no display found, running headless");
        cfg.headless = true;
    }
    if (!cfg.headless) {
        engine->_window = GlWindow::Open(cfg.title, cfg.windowWidth, cfg.windowHeight);
        if (!engine->_window) {
            Log::Warning("Engine: no window could be opened, running headless");
            cfg.headless = true;
        }
    }
    if (engine->_window) {
        if (cfg.pointerBackend) {
            // A bot or a replay steers in the window too; the mouse is then ignored.
            engine->_input = std::make_unique<PointerInput>(std::move(cfg.pointerBackend));
        } else {
            auto sdlPointer =
                std::make_unique<SdlPointerBackend>(engine->_window->Width(), engine->_window->Height());
            engine->_sdlPointer = sdlPointer.get();
            engine->_input = std::make_unique<PointerInput>(std::move(sdlPointer));
        }
        engine->_renderer = GlRenderer::Create(*engine->_window);
    } else {
        auto backend = cfg.pointerBackend ? std::move(cfg.pointerBackend)
                                          : std::make_unique<ScriptedPointerBackend>(std::vector<PointerScriptStep>{});
        engine->_input = std::make_unique<PointerInput>(std::move(backend));
        if (cfg.offscreenRendering) {
            engine->_offscreenWindow = GlWindow::OpenOffscreen(cfg.title, cfg.windowWidth, cfg.windowHeight);
            if (engine->_offscreenWindow) {
                engine->_renderer = GlRenderer::Create(*engine->_offscreenWindow);
                engine->_renderTarget = GlRenderTarget::Create(cfg.windowWidth, cfg.windowHeight);
            }
            if (engine->_renderer && engine->_renderTarget) {
                engine->_renderer->SetTarget(engine->_renderTarget.get());
            } else {
                Log::Warning("Engine: no offscreen OpenGL context, frames are not drawn");
                engine->_renderer.reset();
            }
        }
    }
    engine->_audio = AudioDevice::Open({.driver = cfg.headless ? "dummy" : ""});
    RegisterAudioAssetKinds(*engine->_resources, *engine->_audio);
    engine->_vibration = std::make_unique<Vibration>();
    engine->_keyboard = std::make_unique<KeyboardInput>();
    engine->_inputSystem = std::make_unique<InputSystem>(*engine->_input, *engine->_keyboard);
    engine->_loop->AddSystem(*engine->_inputSystem);
    // Right after the input, so that interface handlers see the frame's pointer first; its drawing
    // comes before the renderer's.
    engine->_ui = std::make_unique<ui::UISystem>(world);
    engine->_ui->SetScreenSize(cfg.windowWidth, cfg.windowHeight);
    engine->_loop->AddSystem(*engine->_ui);
    engine->_physics = std::make_unique<PhysicsWorld>(world);
    engine->_loop->AddSystem(*engine->_physics);
    // Animation poses the bones first; tweens then move whole objects on top of that.
    engine->_animators = std::make_unique<AnimatorSystem>(world);
    engine->_loop->AddSystem(*engine->_animators);
    engine->_tweens = std::make_unique<TweenManager>();
    engine->_loop->AddSystem(*engine->_tweens);
    // Tool widgets are drawn after the interface and before the renderer takes the 2D layer.
    engine->_immediateGui = std::make_unique<ImmediateGui>(world);
    engine->_loop->AddSystem(*engine->_immediateGui);
    if (engine->_renderer) {
        engine->_loop->AddSystem(*engine->_renderer);
    }

    Services& services = world.GetServices();
    services.resources = engine->_resources.get();
    services.scenes = engine->_scenes.get();
    services.preferences = engine->_preferences.get();
    services.input = engine->_input.get();
    services.keyboard = engine->_keyboard.get();
    services.ui = engine->_ui.get();
    services.immediateGui = engine->_immediateGui.get();
    services.streamingAssets = engine->_streaming.get();
    services.tweens = engine->_tweens.get();
    services.audio = engine->_audio.get();
    services.vibration = engine->_vibration.get();
    services.physics = engine->_physics.get();
    if (engine->_renderer) {
        services.overlay = &engine->_renderer->Overlay();
        services.screenWidth = engine->_window ? engine->_window->Width() : cfg.windowWidth;
        services.screenHeight = engine->_window ? engine->_window->Height() : cfg.windowHeight;
    }
    return engine;
}

Engine::~Engine() {
    // Components may use any service while they are torn down: the world goes first, all but the
    // interface, which canvases leave alone once it is gone.
    _ui.reset();
    _world.reset();
}

void Engine::RunFrame(float seconds) { _loop->RunFrame(seconds); }

bool Engine::PumpWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (_sdlPointer != nullptr) {
            _sdlPointer->HandleEvent(event);
        }
        FeedKeyboard(*_keyboard, event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Services& services = _world->GetServices();
            services.screenWidth = event.window.data1;
            services.screenHeight = event.window.data2;
        }
    }
    return true;
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto last = Clock::now();
    while (!_quit && (maxFrames <= 0 || frames < maxFrames)) {
        float seconds = _config.headlessFrameSeconds;
        if (_window) {
            if (!PumpWindowEvents()) {
                break;
            }
            const auto now = Clock::now();
            seconds = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        RunFrame(seconds);
        ++frames;
    }
    return frames;
}

}  // namespace engine
