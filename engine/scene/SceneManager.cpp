/*
 * Loads and unloads scenes in the world, either at once or through closures posted to the world's
 * completion queue. Both kinds of load share one path: the index is checked, the file is parsed or
 * taken from the last read, the scene is opened, then the listeners are told. Between steps that
 * run foreign callbacks a scene is carried as its handle and looked up again, because a callback
 * may have unloaded it.
 */
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

SceneManager::SceneManager(World& world, Resources& resources, std::filesystem::path scenesRoot,
                           BuildList buildList)
    : _world(world),
      _resources(resources),
      _scenesRoot(std::move(scenesRoot)),
      _buildList(std::move(buildList)) {
}

SceneManager::~SceneManager() {
    // Posted closures hold the token weakly and check both its expiry and this flag before they
    // touch the manager.
    _life->alive = false;
}

std::optional<std::string> SceneManager::IndexError(int buildIndex) const {
    if (_buildList.Contains(buildIndex)) {
        return std::nullopt;
    }
    return fmt::format("SceneManager: no scene with build index {}; the build list has {}", buildIndex,
                       _buildList.Size());
}

std::shared_ptr<const SceneDocument> SceneManager::ReadDocument(int buildIndex) {
    const std::string& path = _buildList.PathOf(buildIndex);
    const std::filesystem::path file = _scenesRoot / path;
    // The error_code overloads report failure without throwing; if either query fails, the
    // remembered document is neither used nor replaced by a reusable one.
    std::error_code timeError;
    std::error_code sizeError;
    const auto written = std::filesystem::last_write_time(file, timeError);
    const auto size = std::filesystem::file_size(file, sizeError);
    const bool known = !timeError && !sizeError;
    // Only one document is remembered, so loading scenes 0, 1, 0 parses three times, while 0, 0
    // parses once if the file's time and size stay the same.
    if (known && _lastRead.document != nullptr && _lastRead.buildIndex == buildIndex &&
        _lastRead.written == written && _lastRead.size == size) {
        return _lastRead.document;
    }
    auto document = SceneDocument::ReadFile(file, path);
    if (!document) {
        _lastRead = {};
        return nullptr;
    }
    auto shared = std::make_shared<const SceneDocument>(std::move(*document));
    // Time and size were taken before the read, so a write that lands during it and changes either
    // one forces a fresh read next time. Without them a later change could not be noticed, so
    // nothing is kept.
    _lastRead = known ? ReadScene{buildIndex, written, size, shared} : ReadScene{};
    return shared;
}

Scene& SceneManager::Open(int buildIndex, const SceneDocument& document, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        for (Scene* scene : _world.Scenes()) {
            if (scene != &_world.PersistentScene()) {
                _world.UnloadScene(*scene);
            }
        }
    }
    // Created after the unloading loop, which would otherwise take the new scene down too. The
    // document is already parsed here, so an unreadable file never costs the player the scenes
    // that are open.
    Scene& scene = _world.CreateScene(_buildList.NameOf(buildIndex), buildIndex);
    if (mode == LoadSceneMode::Single) {
        // Made active before the objects exist, so that their Awake and OnEnable already see the
        // new scene as the active one.
        _world.SetActiveScene(scene);
    }
    SceneLoader(_world, &_resources).Instantiate(document, {.scene = &scene});
    return scene;
}

void SceneManager::NotifySceneLoaded(Scene& scene, LoadSceneMode mode) {
    const int handle = scene.Handle();
    // Listeners may add or remove entries, which would invalidate an iterator over the list, so
    // the round walks a snapshot of tokens and finds each one afresh. With tokens 1, 2, 3, if
    // listener 1 removes 2 and adds 4, this round calls 1 and 3 only.
    std::vector<int> tokens;
    tokens.reserve(_sceneLoaded.size());
    for (const auto& [token, listener] : _sceneLoaded) {
        tokens.push_back(token);
    }
    for (const int token : tokens) {
        const auto found = std::find_if(_sceneLoaded.begin(), _sceneLoaded.end(),
                                        [token](const auto& entry) { return entry.first == token; });
        if (found == _sceneLoaded.end()) {
            continue;
        }
        // A copy: the listener may remove itself, which would destroy the function while it runs.
        SceneLoadedListener listener = found->second;
        // An earlier listener may have unloaded the scene.
        Scene* live = _world.FindSceneByHandle(handle);
        if (live == nullptr) {
            return;
        }
        // Calling an empty std::function would throw.
        if (listener) {
            listener(*live, mode);
        }
    }
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (auto error = IndexError(buildIndex)) {
        Log::Error(*error);
        return nullptr;
    }
    auto document = ReadDocument(buildIndex);
    if (!document) {
        Log::Error("SceneManager: scene {} ('{}') could not be loaded", buildIndex,
                   _buildList.PathOf(buildIndex));
        return nullptr;
    }
    Scene& scene = Open(buildIndex, *document, mode);
    // Taken before the listeners run, since the reference may dangle afterwards. The result is
    // therefore also null when a listener unloaded the new scene.
    const int handle = scene.Handle();
    NotifySceneLoaded(scene, mode);
    return _world.FindSceneByHandle(handle);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    // A bad index is logged now but fails the operation only from the queue, so the caller can
    // attach callbacks to it first. File errors surface later, in CompleteLoad.
    auto error = IndexError(buildIndex);
    if (error) {
        Log::Error(*error);
    }
    _world.Completions().Post([this, life = std::weak_ptr<const LifeToken>(_life), operation, buildIndex,
                               mode, error = std::move(error)] {
        // Tested first because this branch needs nothing from the manager, which may be gone by
        // now. The closure shares ownership of the operation, so it survives a caller that drops
        // it.
        if (error) {
            operation->Fail(*error);
        } else if (const auto token = life.lock(); token == nullptr || !token->alive) {
            operation->Fail("SceneManager: the scene manager is gone");
        } else {
            CompleteLoad(*operation, buildIndex, mode);
        }
    });
    return operation;
}

void SceneManager::CompleteLoad(AsyncOperation& operation, int buildIndex, LoadSceneMode mode) {
    auto document = ReadDocument(buildIndex);
    if (!document) {
        const auto error = fmt::format("SceneManager: scene {} ('{}') could not be loaded", buildIndex,
                                       _buildList.PathOf(buildIndex));
        Log::Error(error);
        operation.Fail(error);
        return;
    }
    Scene& scene = Open(buildIndex, *document, mode);
    const int handle = scene.Handle();
    operation.Complete();
    // The operation's callbacks may have unloaded it again.
    if (Scene* live = _world.FindSceneByHandle(handle)) {
        NotifySceneLoaded(*live, mode);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    const Scene* scene = _world.FindSceneByBuildIndex(buildIndex);
    std::optional<std::string> error;
    if (scene == nullptr) {
        error = fmt::format("SceneManager: cannot unload scene {}: no scene with that build index is loaded",
                            buildIndex);
        Log::Error(*error);
    }
    // The handle pins the scene found now: a copy with the same build index loaded before the
    // closure runs is not unloaded in its place. The 0 is never looked up, because the error
    // branch runs instead.
    const int handle = scene ? scene->Handle() : 0;
    _world.Completions().Post([this, life = std::weak_ptr<const LifeToken>(_life), operation, buildIndex,
                               handle, error = std::move(error)] {
        if (error) {
            operation->Fail(*error);
        } else if (const auto token = life.lock(); token == nullptr || !token->alive) {
            operation->Fail("SceneManager: the scene manager is gone");
        } else {
            CompleteUnload(*operation, buildIndex, handle);
        }
    });
    return operation;
}

void SceneManager::CompleteUnload(AsyncOperation& operation, int buildIndex, int sceneHandle) {
    Scene* scene = _world.FindSceneByHandle(sceneHandle);
    if (scene == nullptr) {
        const auto error = fmt::format(
            "SceneManager: cannot unload scene {}: it was unloaded before its turn came", buildIndex);
        Log::Error(error);
        operation.Fail(error);
        return;
    }
    _world.UnloadScene(*scene);
    // Completed after the unload, so callbacks run with the scene already unloaded.
    operation.Complete();
}

int SceneManager::AddSceneLoaded(SceneLoadedListener listener) {
    // Tokens count up from 1 and are not handed out again, so removing an old one cannot hit a
    // newer listener.
    const int token = _nextToken++;
    _sceneLoaded.emplace_back(token, std::move(listener));
    return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
    std::erase_if(_sceneLoaded, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace engine
