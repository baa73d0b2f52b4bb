#pragma once

namespace engine {

class AudioDevice;
class Resources;
class SceneManager;
class Preferences;
class PointerInput;
class StreamingAssets;
class TweenManager;
class Vibration;

/// The engine services beyond the core, reachable from any component through its world. The
/// application fills these in; a test fills in only what it uses. Not owned.
struct Services {
    Resources* resources = nullptr;
    SceneManager* scenes = nullptr;
    Preferences* preferences = nullptr;
    PointerInput* input = nullptr;
    StreamingAssets* streamingAssets = nullptr;
    TweenManager* tweens = nullptr;
    AudioDevice* audio = nullptr;
    Vibration* vibration = nullptr;
};

}  // namespace engine
