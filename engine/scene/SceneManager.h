#pragma once

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/BuildList.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Resources;
class Scene;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// Loads and unloads the scenes of the build list by index. Asynchronous operations complete on the
/// main thread in a later frame's completion phase, in the order they were asked for; for each
/// finished load, the operation's own completion callbacks run first, then the scene-loaded
/// listeners. An unload completes (its callbacks run) before any load asked for after it.
class SceneManager {
public:
    using SceneLoadedListener = std::function<void(Scene& scene, LoadSceneMode mode)>;

    /// `scenesRoot` holds the files that the build list names.
    SceneManager(World& world, Resources& resources, std::filesystem::path scenesRoot, BuildList buildList);

    [[nodiscard]] int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.Size()); }
    [[nodiscard]] const BuildList& GetBuildList() const { return _buildList; }

    /// Loads scene `buildIndex` now. Returns null (with an error line) for a bad index or file.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads in a later frame. A bad index or file fails the operation with an error line.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads the loaded scene with this build index in a later frame; fails when none is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    /// Listeners are called in the order of registration. Returns a token for removal.
    int AddSceneLoaded(SceneLoadedListener listener);
    void RemoveSceneLoaded(int token);

private:
    World& _world;
    Resources& _resources;
    std::filesystem::path _scenesRoot;
    BuildList _buildList;
    std::vector<std::pair<int, SceneLoadedListener>> _sceneLoaded;
    int _nextToken = 1;
};

}  // namespace engine
