/*
 * Puts the engine together, opens a window or falls back to running without one, and runs the
 * frames. `Create` builds the services, adds the systems to the loop in the order they must run
 * and publishes plain pointers to them in the world's `Services`, while the engine keeps
 * ownership. In a window, `Run` handles the SDL events, measures the time passed, runs a frame and
 * sleeps to the frame cap; without one, frames have a fixed length and follow each other at once.
 * The window's place is read from `_settings` on opening and saved there by the destructor.
 */
#include "engine/app/Engine.h"

#include "engine/app/FileLog.h"
#include "engine/app/SoundOutput.h"
#include "engine/core/PauseState.h"
#include "engine/input/KeyPointerBackend.h"
#include "engine/input/sdl/SdlControllers.h"
#include "engine/input/sdl/SdlInputMap.h"
#include "engine/render/Image.h"

#include "engine/anim/AnimAssetKinds.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/imgui/ImmediateGui.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/input/sdl/SdlKeyboardFeed.h"
#include "engine/input/sdl/SdlPointerBackend.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

ScreenRect PlaceOf(const GlWindow& window) {
    const auto place = window.Place();
    return {place.x, place.y, place.width, place.height};
}

// Looks only at the environment, so SDL need not be started to find out. A variable that is set
// but empty counts as unset. `SDL_VIDEODRIVER` is enough by itself, since it may choose a driver
// that needs no display server.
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
    // A reference to the engine's own copy: changes made below, such as to `headless`, stay in
    // `_config`. The pointer backend is moved out of it and is gone afterwards.
    EngineConfig& cfg = engine->_config;

    auto dataDir = DataDir::Open(cfg.dataDir, Environment::Process());
    if (!dataDir) {
        return nullptr;
    }
    engine->_dataDir = dataDir->Path();
    if (cfg.fileLog) {
        if (auto stateDir = DataDir::OpenState(cfg.dataDir, Environment::Process())) {
            engine->_fileLog = FileLog::Open(stateDir->Path());
        }
    }
    engine->_settings = AppSettings::Load(dataDir->File(AppSettings::kFileName));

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
    engine->_pause = std::make_unique<PauseState>(world.GetTime());
    engine->_resources = std::make_unique<Resources>(cfg.assetsRoot / "Resources", world.Completions());
    RegisterSceneAssetKinds(*engine->_resources);
    RegisterAnimAssetKinds(*engine->_resources);
    RegisterAnimTypes();
    RegisterRenderAssetKinds(*engine->_resources);
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    ui::RegisterUIAssetKinds(*engine->_resources);
    ui::RegisterUITypes();
    // Takes the list out of `buildList`, which must not be used after this.
    engine->_scenes = std::make_unique<SceneManager>(world, *engine->_resources, cfg.assetsRoot / "Scenes",
                                                     std::move(*buildList));
    engine->_preferences = std::make_unique<Preferences>(dataDir->File("prefs.sqlite3"));
    const auto streamingRoot =
        cfg.streamingAssetsRoot.empty() ? cfg.assetsRoot / "StreamingAssets" : cfg.streamingAssetsRoot;
    engine->_streaming = std::make_unique<StreamingAssets>(streamingRoot, world.Completions());

    // Headless is settled in two steps: no display in the environment, then a window that fails to
    // open. Both write to `cfg.headless`, so the choice of sound below follows the outcome and not
    // the request.
    if (!cfg.headless && !HasDisplay()) {
        Log::Info("Engine: no display found, running headless");
        cfg.headless = true;
    }
    if (!cfg.headless) {
        engine->OpenWindow();
        if (!engine->_window) {
            Log::Warning("Engine: no window could be opened, running headless");
            cfg.headless = true;
        }
    }
    if (engine->_window) {
        const int width = engine->_window->Width();
        const int height = engine->_window->Height();
        if (cfg.pointerBackend) {
            // A bot or a replay steers in the window too; the mouse and keys are then ignored.
            engine->_input = std::make_unique<PointerInput>(std::move(cfg.pointerBackend));
        } else {
            // Each backend is handed on to the next, ending in `PointerInput`, so the plain
            // pointers must be taken before each move. They let the event code reach the inner
            // backends later. With a backend supplied by the config neither is set here, which is
            // why their users test for null.
            auto sdlPointer = std::make_unique<SdlPointerBackend>(width, height);
            engine->_sdlPointer = sdlPointer.get();
            auto keys = std::make_unique<KeyPointerBackend>(std::move(sdlPointer), width, height);
            engine->_keys = keys.get();
            engine->_input = std::make_unique<PointerInput>(std::move(keys));
        }
        engine->_controllers = std::make_unique<SdlControllers>();
        engine->_renderer = GlRenderer::Create(*engine->_window);
    } else {
        // A script without steps takes the place of a missing backend, so `_input` exists in every
        // mode and can be dereferenced below.
        auto backend = cfg.pointerBackend
                           ? std::move(cfg.pointerBackend)
                           : std::make_unique<ScriptedPointerBackend>(std::vector<PointerScriptStep>{});
        engine->_input = std::make_unique<PointerInput>(std::move(backend));
        if (cfg.offscreenRendering) {
            // The window comes first because OpenGL objects need its context. Renderer and target
            // are only of use together: if either is missing, the renderer is dropped, and the
            // later tests of `_renderer` leave out drawing and the overlay.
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
    // Headless runs and machines without sound keep SDL's "dummy" driver. Only a definite `No`
    // from the probe counts as no sound; with any other answer no driver is prescribed.
    std::string audioDriver = "dummy";
    if (!cfg.headless) {
        // SDL probes every driver it knows and each prints its own complaint when there is no sound
        // card: look first, and say it once.
        if (SoundOutput::Probe(Environment::Process()) == SoundOutput::Available::No) {
            Log::Info("Audio: no sound card or sound server found; the game runs silent");
        } else {
            audioDriver.clear();
        }
    }
    engine->_audio = AudioDevice::Open({.driver = audioDriver});
    RegisterAudioAssetKinds(*engine->_resources, *engine->_audio);
    engine->_vibration = std::make_unique<Vibration>();
    engine->_keyboard = std::make_unique<KeyboardInput>();
    engine->_inputSystem = std::make_unique<InputSystem>(*engine->_input, *engine->_keyboard);
    // Added before all other systems, so that they work with this frame's pointer and keys and not
    // with the last one's.
    engine->_loop->AddSystem(*engine->_inputSystem);
    // Right after the input, so that interface handlers see the frame's pointer first; its drawing
    // comes before the renderer's.
    engine->_ui = std::make_unique<ui::UISystem>(world);
    // Without a window the configured size is used, which is also the size of the offscreen
    // target, so the interface is laid out for what is drawn.
    engine->_ui->SetScreenSize(engine->_window ? engine->_window->Width() : cfg.windowWidth,
                               engine->_window ? engine->_window->Height() : cfg.windowHeight);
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
    // Added last, after the systems whose results it draws. Without a renderer the loop runs all
    // the same and nothing is drawn.
    if (engine->_renderer) {
        engine->_loop->AddSystem(*engine->_renderer);
    }

    // These pointers are borrowed from the engine's members, so each service must exist by now.
    // `keys` is null when there is no key backend; the overlay and the screen size are filled in
    // only with a renderer.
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
    services.pause = engine->_pause.get();
    services.keys = engine->_keys;
    if (engine->_renderer) {
        services.overlay = &engine->_renderer->Overlay();
        services.screenWidth = engine->_window ? engine->_window->Width() : cfg.windowWidth;
        services.screenHeight = engine->_window ? engine->_window->Height() : cfg.windowHeight;
    }
    return engine;
}

Engine::~Engine() {
    // Must come first, while the window can still be asked for its place; members are destroyed
    // only after this body.
    SaveWindowPlace();
    // Components may use any service while they are torn down: the world goes first, all but the
    // interface, which canvases leave alone once it is gone.
    _ui.reset();
    _world.reset();
}

// On failure `_window` stays null, which `Create` takes as the sign to go headless. On success the
// icon, fullscreen and the frame cap are set up here too.
void Engine::OpenWindow() {
    // One start of SDL's video across the display query and the window: an X server without other
    // clients resets when the query's connection closes, and refuses the window's meanwhile.
    const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Releases the video start on every way out, the early return included. SDL counts starts, so
    // this gives back only the one taken above, and nothing when that start failed.
    struct VideoHold {
        bool held;
        ~VideoHold() {
            if (held) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            }
        }
    } hold{videoHeld};
    std::vector<ScreenRect> displays;
    for (const auto& bounds : GlWindow::UsableDisplayBounds()) {
        displays.push_back({bounds.x, bounds.y, bounds.width, bounds.height});
    }
    // Makes sure there is at least one rectangle, which `displays.front()` below relies on.
    if (displays.empty()) {
        displays.push_back({0, 0, _config.windowWidth, _config.windowHeight});
    }
    const ScreenRect place = WindowLayout::Choose(displays, _settings.window);
    _window = GlWindow::OpenAt(_config.title, {place.x, place.y, place.width, place.height});
    if (!_window) {
        return;
    }
    // Decorations are known only once the window exists; keep its title bar on the screen.
    const auto borders = _window->Borders();
    if (borders.width != 0 || borders.height != 0 || borders.x != 0 || borders.y != 0) {
        const auto current = _window->Place();
        const ScreenRect usable = displays.front();
        // Mind the order of the borders: y, x, height, width, unlike the x, y, width, height of
        // the rectangles.
        const ScreenRect fitted =
            WindowLayout::FitInside({current.x, current.y, current.width, current.height}, usable,
                                    {borders.y, borders.x, borders.height, borders.width});
        // A window that already fits is left alone, which spares it a needless resize and move.
        if (fitted.x != current.x || fitted.y != current.y || fitted.width != current.width ||
            fitted.height != current.height) {
            SDL_SetWindowSize(_window->Handle(), fitted.width, fitted.height);
            SDL_SetWindowPosition(_window->Handle(), fitted.x, fitted.y);
        }
    }
    // The icon is a nicety: a path that is empty, missing or unreadable is passed over without a
    // word. The `error` argument keeps `exists` from throwing.
    if (!_config.iconFile.empty()) {
        std::error_code error;
        if (std::filesystem::exists(_config.iconFile, error)) {
            if (auto icon = Image::ReadFile(_config.iconFile)) {
                _window->SetIcon(icon->pixels.data(), icon->width, icon->height);
            }
        }
    }
    // The place is noted before the switch, since afterwards the window no longer reports its
    // windowed size. `ToggleFullscreen` goes back to it and `SaveWindowPlace` stores it.
    if (_settings.fullscreen) {
        _windowedPlace = PlaceOf(*_window);
        _window->SetFullscreen(true);
    }
    // The config's cap wins over the settings', and -1 stands for neither. A cap of 0 passes
    // through and means off. With no cap given, a 144 Hz display yields 144, and a display whose
    // rate is unknown yields 60.
    int fps = _config.fps.value_or(_settings.fps.value_or(-1));
    if (fps < 0) {
        // The cap matters where the swap does not wait (virtual displays, vsync refused): the display's rate.
        const int refresh = _window->RefreshRate();
        fps = refresh > 0 ? refresh : 60;
    }
    _pacer = FramePacer(fps);
    Log::Info("Window: frame cap {}", fps > 0 ? fmt::format("{} fps", fps) : std::string("off"));
}

// Without a window nothing is written, so a headless run leaves the player's settings file as it
// was.
void Engine::SaveWindowPlace() {
    if (!_window) {
        return;
    }
    _settings.fullscreen = _window->IsFullscreen();
    // Fullscreen, the place to keep is the window's from before it.
    if (!_settings.fullscreen) {
        _settings.window = PlaceOf(*_window);
    } else if (_windowedPlace) {
        // When no windowed place was noted, the rectangle loaded at the start is kept.
        _settings.window = _windowedPlace;
    }
    (void)_settings.Save();
}

void Engine::ToggleFullscreen() {
    if (!_window) {
        return;
    }
    const bool fullscreen = !_window->IsFullscreen();
    if (fullscreen) {
        // Remember the window as it is, to come back to it after fullscreen and at the next start.
        _windowedPlace = PlaceOf(*_window);
        _window->SetFullscreen(true);
        return;
    }
    // Fullscreen is left first, so that the size and position below apply to the ordinary window.
    _window->SetFullscreen(false);
    if (_windowedPlace) {
        // Not every window manager (or none at all) gives the old size back by itself.
        SDL_SetWindowSize(_window->Handle(), _windowedPlace->width, _windowedPlace->height);
        SDL_SetWindowPosition(_window->Handle(), _windowedPlace->x, _windowedPlace->y);
    }
}

// Losing the focus pauses, but gaining it back does not resume: that takes a key, a click or the
// game itself.
void Engine::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _pause->Pause(PauseReason::FocusLost);
            break;
        // SDL sends this event for changes made by the program as well as by the user, so a switch
        // to fullscreen also arrives here; `SDL_WINDOWEVENT_RESIZED` would miss some of them.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Services& services = _world->GetServices();
            services.screenWidth = event.data1;
            services.screenHeight = event.data2;
            if (_keys != nullptr) {
                _keys->SetScreenSize(event.data1, event.data2);
            }
            break;
        }
        default:
            break;
    }
}

void Engine::RunFrame(float seconds) {
    _loop->RunFrame(seconds);
}

// True means the event is used up and `PumpWindowEvents` passes it no further. The order of the
// tests sets the priority: fullscreen works even while text is edited, then a focused text field
// keeps its keys, then comes the pause toggle, then a press that ends a pause, and what remains
// steers the pointer.
bool Engine::HandleDeviceInput(const SDL_Event& event) {
    auto input = MapSdlInput(event);
    if (!input) {
        return false;
    }
    if (input->kind == DeviceInput::Kind::ToggleFullscreen) {
        ToggleFullscreen();
        return true;
    }
    // Only keyboard events are held back; input from another device can still pause or steer
    // during text entry.
    const bool fromKeyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    if (fromKeyboard && _keyboard->HasTextFocus()) {
        return false;  // a text field has the keys: arrows, Enter and Escape edit the text
    }
    if (input->kind == DeviceInput::Kind::TogglePause) {
        _pause->Toggle(PauseReason::Player);
        return true;
    }
    const bool press = input->kind == DeviceInput::Kind::Action && input->down;
    // The press is used up here, so the button that ends the pause does not also act in the game.
    // Releases do not count, or letting go of a button held when the pause began would end it.
    if (press && _pause->Paused() && !_pause->ShownByGame()) {
        // No pause screen to answer it: the press only resumes.
        _pause->Resume();
        return true;
    }
    // Without a key backend this is false, and the event goes on to the keyboard.
    return _keys != nullptr && ApplyToPointer(*input, *_keys);
}

// Empties the event queue; false tells `Run` to stop, and events queued behind the quit stay
// unread. Call it only with a window: `_controllers` is created along with one and is used here
// without a test.
bool Engine::PumpWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        }
        // Comes before the tests that use events up, so that no `continue` below keeps one from
        // the controllers.
        _controllers->HandleEvent(event);
        if (HandleDeviceInput(event)) {
            continue;
        }
        // A click ends the pause just as an action press does, and is likewise kept from the game,
        // where it would hit whatever lies under the pointer.
        if (event.type == SDL_MOUSEBUTTONDOWN && _pause->Paused() && !_pause->ShownByGame()) {
            _pause->Resume();
            continue;
        }
        // Null when the config supplied the pointer backend; the keyboard is fed in either case.
        if (_sdlPointer != nullptr) {
            _sdlPointer->HandleEvent(event);
        }
        FeedKeyboard(*_keyboard, event);
    }
    return true;
}

// A `maxFrames` of 0 or less sets no limit; the result counts the frames of this call alone.
// Without a window, each frame lasts `headlessFrameSeconds` whatever the machine's speed, so 60
// frames of 0.02 make 1.2 seconds of frame time even if they take far less.
std::int64_t Engine::Run(std::int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    // Measured from the previous frame even across calls: a bot that runs one frame per call in a
    // window would otherwise see frames of no time at all.
    auto last = _lastFrameStart.value_or(Clock::now());
    while (!_quit && (maxFrames <= 0 || frames < maxFrames)) {
        float seconds = _config.headlessFrameSeconds;
        if (_window) {
            // A quit leaves the loop before the frame is run, so that frame is not counted.
            if (!PumpWindowEvents()) {
                break;
            }
            const auto now = Clock::now();
            // Runs from one frame start to the next and so includes the sleep at the end of the
            // loop: at a steady 50 frames per second this is about 0.02.
            seconds = std::chrono::duration<float>(now - last).count();
            last = now;
            // Between the events and the frame, so that the keys just read take effect in this
            // frame and not the next.
            if (_keys != nullptr) {
                _keys->Update(seconds);
            }
        }
        RunFrame(seconds);
        ++frames;
        if (_window) {
            // Sleeps until a point in time, not for a span, so the work already done in this frame
            // is not added on top of the wait.
            std::this_thread::sleep_until(_pacer.NextFrameStart(Clock::now()));
        }
    }
    _lastFrameStart = last;
    return frames;
}

}  // namespace engine
