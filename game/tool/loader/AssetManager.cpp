/*
 * Serves assets by path, with one static cache that asynchronous loads alone fill. An asynchronous
 * request that misses goes through StartLoad into a DoGetAsset routine on the enabled component,
 * which waits, caches the result and then calls back; synchronous loads ask the current world's
 * resources directly. The cache is tied to that component: the first enabling of a new one empties
 * it, and destroying the current one clears both.
 */
#include "game/tool/loader/AssetManager.h"

#include "engine/core/World.h"
#include "game/flow/Logger.h"

#include <exception>
#include <utility>

namespace game {

namespace {

struct PendingLoad {
    bool done = false;
    std::shared_ptr<engine::Asset> asset;
};

engine::Resources* ResourcesOf(engine::World* world) {
    return world != nullptr ? world->GetServices().resources : nullptr;
}

}  // namespace

void AssetManager::OnEnable() {
    // Enabling the same component again must not empty the cache or take the runner role back from
    // another one.
    if (_enabledOnce) {
        return;
    }
    _enabledOnce = true;
    instance = engine::Ref<AssetManager>(this);
    pathAssetsTab.clear();
}

void AssetManager::OnDestroy() {
    // A second loader going away must not strand the one that runs the loads.
    if (instance.Get() == this) {
        Clear();
    }
}

std::shared_ptr<engine::Asset> AssetManager::LoadAsset(std::string_view assetPath) {
    // This check comes before the cache lookup, so even a cached path gives null when the world
    // has no resources.
    engine::Resources* resources = CheckSyncRequest(assetPath, kNullPath);
    if (resources == nullptr) {
        return nullptr;
    }
    if (auto cached = FindCached(assetPath)) {
        return cached;
    }
    return resources->LoadAny(assetPath);
}

void AssetManager::ClearAssetCache() {
    // The map is moved out first, so the static cache is already empty while assets are released.
    // The references have to be gone before UnloadUnusedAssets, or the cached assets would still
    // count as used.
    auto released = std::exchange(pathAssetsTab, {});
    released.clear();
    if (engine::Resources* resources = ResourcesOf(engine::World::Current())) {
        resources->UnloadUnusedAssets();
    }
}

void AssetManager::Clear() {
    ClearAssetCache();
    instance = nullptr;
}

bool AssetManager::CheckAsyncRequest(std::string_view assetPath, bool hasCallback) {
    if (assetPath.empty()) {
        Logger::LogError(kNullPath);
        return false;
    }
    if (!hasCallback) {
        Logger::LogError("AssetManager GetAssets onGetAsset is null!");
        return false;
    }
    return true;
}

engine::Resources* AssetManager::CheckSyncRequest(std::string_view path, std::string_view nullPathError) {
    if (path.empty()) {
        Logger::LogError(nullPathError);
        return nullptr;
    }
    engine::Resources* resources = ResourcesOf(engine::World::Current());
    if (resources == nullptr) {
        Logger::LogError("AssetManager: no resources to load '{}' from", path);
    }
    return resources;
}

std::shared_ptr<engine::Asset> AssetManager::FindCached(std::string_view assetPath) {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto found = pathAssetsTab.find(assetPath);
    return found != pathAssetsTab.end() ? found->second : nullptr;
}

bool AssetManager::IsDirectlyIn(const engine::Asset& asset, std::string_view assetDir) {
    std::string_view folder = assetDir;
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    std::string_view path = asset.Path();
    if (!folder.empty()) {
        // With folder "Effects", "Effects/Boom" passes because index 7 is a slash, while
        // "EffectsOld/Boom" fails there. "Effects/Fire/Boom" passes here but leaves "Fire/Boom",
        // whose slash rejects it below. A folder of only slashes is stripped to nothing and
        // matches paths without any slash.
        if (path.size() <= folder.size() || !path.starts_with(folder) || path[folder.size()] != '/') {
            return false;
        }
        path.remove_prefix(folder.size() + 1);
    }
    return path.find('/') == std::string_view::npos;
}

void AssetManager::Deliver(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& exp) {
        Logger::LogException(exp);
    } catch (...) {
        Logger::LogException("AssetManager: a load callback threw something that is not an exception");
    }
}

void AssetManager::StartLoad(std::string assetPath, IssueLoad issue, AssetCallback<engine::Asset> deliver) {
    // Resources come from the runner's own world here, not from the current world as in the
    // synchronous loads.
    AssetManager* runner = instance.Get();
    engine::Resources* resources = runner != nullptr ? ResourcesOf(&runner->GetWorld()) : nullptr;
    if (resources == nullptr) {
        Logger::LogError("AssetManager: no enabled AssetManager with resources to load '{}'", assetPath);
        return;
    }
    runner->StartRoutine(DoGetAsset(*resources, std::move(assetPath), std::move(issue), std::move(deliver)));
}

// The path and both functions are taken by value, so they live in the routine across its waits
// after StartLoad has returned.
engine::Routine AssetManager::DoGetAsset(engine::Resources& resources, std::string assetPath, IssueLoad issue,
                                         AssetCallback<engine::Asset> deliver) {
    // The completion may outlive this routine (its owner destroyed mid-load), so it writes to shared state.
    auto pending = std::make_shared<PendingLoad>();
    issue(resources, assetPath, [pending](std::shared_ptr<engine::Asset> asset) {
        pending->asset = std::move(asset);
        pending->done = true;
    });
    while (!pending->done) {
        co_await engine::NextFrame{};
    }
    if (!pending->asset) {
        Logger::LogError("AssetManager  DoGetAsset can not get asset for path = " + assetPath);
        co_return;
    }
    // A path can already be cached, for example when two requests for it were pending together or
    // the cached asset was of another kind; the latest load replaces it.
    pathAssetsTab.insert_or_assign(assetPath, pending->asset);
    // Runs after caching, so a callback that asks for the same path and kind is answered at once.
    Deliver([&deliver, &pending] { deliver(pending->asset); });
}

}  // namespace game
