#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

class Resources;
class Scene;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// Loads and unloads the scenes of the build list by index. Asynchronous operations complete on the
/// main thread in a later frame's completion phase, in the order they were asked for; for each
/// finished load, the operation's own completion callbacks run first, then the scene-loaded
/// listeners. An unload completes (its callbacks run) before any load asked for after it.
///
/// A loaded scene is named after its file without ".scene.json" and carries its build index.
/// `Single` unloads every other scene first, except the persistent one (objects made
/// DontDestroyOnLoad), and makes the new scene the active one; `Additive` leaves the active scene.
/// Loading an index that is already loaded adds another, independent copy of that scene.
class SceneManager {
public:
    using SceneLoadedListener = std::function<void(Scene& scene, LoadSceneMode mode)>;

    /// `scenesRoot` holds the files that the build list names. Both `world` and `resources` must
    /// outlive the manager's use; pending operations of a destroyed manager fail when they come due.
    SceneManager(World& world, Resources& resources, std::filesystem::path scenesRoot, BuildList buildList);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    [[nodiscard]] int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.Size()); }
    [[nodiscard]] const BuildList& GetBuildList() const { return _buildList; }

    /// Loads scene `buildIndex` now and tells the listeners before returning. Returns null (with an
    /// error line) for a bad index or file; then no scene is unloaded either. `Single` destroys the
    /// other scenes' objects at once, so a component of one of them must use `LoadSceneAsync`.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads in a later frame. A bad index or file fails the operation with an error line, and the
    /// listeners are not called.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads the loaded scene with this build index in a later frame; fails when none is loaded
    /// now, or when the scene has gone by then. Objects moved to the persistent scene stay.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    /// Listeners are called in the order of registration. Returns a token for removal. A listener
    /// may add or remove listeners; one removed during a notification is not called for it.
    int AddSceneLoaded(SceneLoadedListener listener);
    void RemoveSceneLoaded(int token);

private:
    /// The error text for a bad index, or none.
    [[nodiscard]] std::optional<std::string> IndexError(int buildIndex) const;
    /// The parsed file of a scene. The last one read is kept and given again while its file is
    /// unchanged (same time and size): a level played again is not read and parsed again.
    [[nodiscard]] std::shared_ptr<const SceneDocument> ReadDocument(int buildIndex);
    /// Unloads as `mode` asks, then makes the scene and its objects.
    Scene& Open(int buildIndex, const SceneDocument& document, LoadSceneMode mode);
    void NotifySceneLoaded(Scene& scene, LoadSceneMode mode);
    void CompleteLoad(AsyncOperation& operation, int buildIndex, LoadSceneMode mode);
    void CompleteUnload(AsyncOperation& operation, int buildIndex, int sceneHandle);

    World& _world;
    Resources& _resources;
    std::filesystem::path _scenesRoot;
    BuildList _buildList;
    std::vector<std::pair<int, SceneLoadedListener>> _sceneLoaded;
    struct ReadScene {
        int buildIndex = -1;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const SceneDocument> document;
    };
    ReadScene _lastRead;
    int _nextToken = 1;
    // Posted completions check it, since the queue belongs to the world and may outlive the manager.
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace engine
