#pragma once

namespace engine {

class Resources;
class SceneManager;
class Preferences;
class PointerInput;
class StreamingAssets;
class TweenManager;

/// The engine services beyond the core, reachable from any component through its world. The
/// application fills these in; a test fills in only what it uses. Not owned.
struct Services {
    Resources* resources = nullptr;
    SceneManager* scenes = nullptr;
    Preferences* preferences = nullptr;
    PointerInput* input = nullptr;
    StreamingAssets* streamingAssets = nullptr;
    TweenManager* tweens = nullptr;
};

}  // namespace engine
