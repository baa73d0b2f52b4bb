#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/IPointerBackend.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Marble Mob";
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

    EngineConfig _config;
    std::filesystem::path _dataDir;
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
    std::unique_ptr<GlRenderer> _renderer;       // after the windows: it goes before their contexts
    SdlPointerBackend* _sdlPointer = nullptr;  // owned by _input
    std::unique_ptr<System> _inputSystem;
    std::atomic<bool> _quit{false};
};

}  // namespace engine
