#pragma once

#include "engine/app/AppSettings.h"
#include "engine/app/FramePacer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/IPointerBackend.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_WindowEvent;
union SDL_Event;

namespace engine {

class AudioDevice;
class GlRenderTarget;
class ImmediateGui;
class GlRenderer;
class GlWindow;
class PhysicsWorld;
class PointerInput;
class Preferences;
class SceneManager;
class SdlPointerBackend;
class StreamingAssets;
class TweenManager;
class Vibration;
class AnimatorSystem;
class FileLog;
class KeyPointerBackend;
class PauseState;
class SdlControllers;
class KeyboardInput;
namespace ui {
class UISystem;
}

struct EngineConfig {
    /// Holds Resources/, StreamingAssets/ and Scenes/ (with Scenes/BuildList.json).
    std::filesystem::path assetsRoot;
    /// The streaming-assets folder; empty: assetsRoot/StreamingAssets. Generated files (the tables)
    /// live in the build tree, so the game names it.
    std::filesystem::path streamingAssetsRoot;
    /// Where preferences live; empty: the user's data folder.
    std::filesystem::path dataDir;
    /// No window; frames advance by `headlessFrameSeconds` of time each, as fast as they run.
    bool headless = false;
    float headlessFrameSeconds = 1.0f / 60.0f;
    /// Headless, still draw every frame, into an offscreen OpenGL context of the window's size
    /// (screenshots). Without such a context frames are not drawn, after a warning.
    bool offscreenRendering = false;
    /// The headless (offscreen) picture's size; a window's size comes from the display and the
    /// settings (`WindowLayout`).
    int windowWidth = WindowLayout::kDesignWidth;
    int windowHeight = WindowLayout::kDesignHeight;
    std::string title = "Marble Mob";
    /// The window manager's icon (a PNG); empty or unreadable: none.
    std::filesystem::path iconFile;
    /// Frame cap in a window for this run, over the settings' own; 0: none. Headless runs are never
    /// capped.
    std::optional<int> fps;
    /// Keep log files (`$XDG_STATE_HOME/marblemob`, or `dataDir`/logs).
    bool fileLog = false;
    std::uint64_t seed = 1;
    /// Pointer events from a replay or a bot, in a window or headless; none: the mouse in a window,
    /// and a pointer that stays still headless.
    std::unique_ptr<IPointerBackend> pointerBackend;
};

/// The engine as one object: the world and every service, wired together, and the main loop.
/// Reached by components through `World::GetServices()`.
class Engine {
public:
    /// Null, after an error line, when the data folder, the preferences or the build list cannot be
    /// had. With no display a windowed start falls back to headless, saying so.
    [[nodiscard]] static std::unique_ptr<Engine> Create(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] World& GetWorld() { return *_world; }
    [[nodiscard]] FrameLoop& Loop() { return *_loop; }
    [[nodiscard]] Resources& GetResources() { return *_resources; }
    [[nodiscard]] SceneManager& Scenes() { return *_scenes; }
    [[nodiscard]] Preferences& GetPreferences() { return *_preferences; }
    [[nodiscard]] PointerInput& Input() { return *_input; }
    [[nodiscard]] KeyboardInput& Keyboard() { return *_keyboard; }
    [[nodiscard]] ui::UISystem& UI() { return *_ui; }
    [[nodiscard]] StreamingAssets& Streaming() { return *_streaming; }
    [[nodiscard]] TweenManager& Tweens() { return *_tweens; }
    [[nodiscard]] AudioDevice& Audio() { return *_audio; }
    [[nodiscard]] PhysicsWorld& Physics() { return *_physics; }
    [[nodiscard]] Vibration& GetVibration() { return *_vibration; }
    [[nodiscard]] bool Headless() const { return _window == nullptr; }
    /// Draws the frames (in the window or offscreen); null when nothing is drawn.
    [[nodiscard]] GlRenderer* Renderer() { return _renderer.get(); }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }
    /// The desktop settings; the window's place is written back when the engine closes.
    [[nodiscard]] AppSettings& Settings() { return _settings; }
    [[nodiscard]] PauseState& Pause() { return *_pause; }
    /// The keyboard and controller, playing the pointer; null headless.
    [[nodiscard]] KeyPointerBackend* Keys() { return _keys; }
    /// The frame cap in force in a window (frames per second; 0: none).
    [[nodiscard]] int FrameCap() const { return _pacer.FramesPerSecond(); }

    /// Runs frames until a quit request, or until `maxFrames` frames have run (0: no limit).
    /// Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames);
    /// One frame of `seconds` (headless and tests); does not pump window events.
    void RunFrame(float seconds);
    /// Safe from a signal handler.
    void RequestQuit() { _quit = true; }

private:
    Engine() = default;
    bool PumpWindowEvents();
    /// Keys and controllers: pause, fullscreen, or the pointer. False when the event is not theirs.
    bool HandleDeviceInput(const SDL_Event& event);
    void OpenWindow();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ToggleFullscreen();
    void SaveWindowPlace();

    EngineConfig _config;
    std::filesystem::path _dataDir;
    AppSettings _settings;
    FramePacer _pacer{0};
    /// When the last windowed frame's time was taken; none before the first.
    std::optional<std::chrono::steady_clock::time_point> _lastFrameStart;
    std::unique_ptr<FileLog> _fileLog;
    std::unique_ptr<PauseState> _pause;
    std::optional<ScreenRect> _windowedPlace;  // the window's place before fullscreen
    std::unique_ptr<World> _world;
    // Before the resources: cached clips are freed before the mixer closes.
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<Vibration> _vibration;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Preferences> _preferences;
    std::unique_ptr<StreamingAssets> _streaming;
    std::unique_ptr<PointerInput> _input;
    std::unique_ptr<KeyboardInput> _keyboard;
    std::unique_ptr<ui::UISystem> _ui;
    std::unique_ptr<ImmediateGui> _immediateGui;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<AnimatorSystem> _animators;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<GlWindow> _offscreenWindow;  // holds the context of a headless renderer
    std::unique_ptr<GlRenderTarget> _renderTarget;
    std::unique_ptr<GlRenderer> _renderer;     // after the windows: it goes before their contexts
    SdlPointerBackend* _sdlPointer = nullptr;  // owned by _input, through _keys
    KeyPointerBackend* _keys = nullptr;        // owned by _input
    std::unique_ptr<SdlControllers> _controllers;
    std::unique_ptr<System> _inputSystem;
    std::atomic<bool> _quit{false};
};

}  // namespace engine
