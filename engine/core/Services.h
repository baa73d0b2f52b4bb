#pragma once

namespace engine {

class AudioDevice;
class Resources;
class SceneManager;
class Preferences;
class Overlay2D;
class PhysicsWorld;
class PointerInput;
class StreamingAssets;
class TweenManager;
class Vibration;
class KeyboardInput;
class ImmediateGui;
namespace ui {
class UISystem;
}

/// The engine services beyond the core, reachable from any component through its world. The
/// application fills these in; a test fills in only what it uses. Not owned.
struct Services {
    Resources* resources = nullptr;
    SceneManager* scenes = nullptr;
    Preferences* preferences = nullptr;
    PointerInput* input = nullptr;
    /// Text typed for text fields; null when nothing feeds it.
    KeyboardInput* keyboard = nullptr;
    /// The interface: canvases, layout, pointer events; null when the world has none.
    ui::UISystem* ui = nullptr;
    /// Immediate-mode widgets for tools, drawn over the interface; null when the world has none.
    ImmediateGui* immediateGui = nullptr;
    StreamingAssets* streamingAssets = nullptr;
    TweenManager* tweens = nullptr;
    AudioDevice* audio = nullptr;
    Vibration* vibration = nullptr;
    PhysicsWorld* physics = nullptr;
    /// The 2D layer over the picture, filled anew every frame; null when nothing is drawn.
    Overlay2D* overlay = nullptr;
    /// Pixels of what is drawn (the window or the offscreen target); 0 when nothing is drawn.
    int screenWidth = 0;
    int screenHeight = 0;
};

}  // namespace engine
