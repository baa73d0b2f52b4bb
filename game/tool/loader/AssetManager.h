#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/scene/Prefab.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

/// Loads packaged assets by path ("Effects/Boom", no extension): asynchronously with a cache of
/// everything loaded that way, or synchronously. One component in the main scene runs the
/// asynchronous loads; every operation is static and runs on the main thread. Errors are log lines;
/// nothing is thrown to the caller, and a callback that throws is logged and does not reach it.
class AssetManager final : public engine::Component {
public:
    template <class T>
    using AssetCallback = std::function<void(std::shared_ptr<T>)>;

    /// Calls `onGetAsset` with the asset at `assetPath`: within this call when it is cached, else from
    /// a routine of the live component once the load has finished (a later frame), caching it first.
    /// A path that loads nothing logs an error and never calls back. `T` defaults to templates.
    template <class T = engine::Prefab>
    static void LoadAssetAsync(std::string_view assetPath,
                               std::type_identity_t<AssetCallback<T>> onGetAsset) {
        if (!CheckAsyncRequest(assetPath, static_cast<bool>(onGetAsset))) {
            return;
        }
        if (auto cached = std::dynamic_pointer_cast<T>(FindCached(assetPath))) {
            Deliver([&onGetAsset, &cached] { onGetAsset(cached); });
            return;
        }
        StartLoad(
            std::string(assetPath),
            [](engine::Resources& resources, std::string path, AssetCallback<engine::Asset> done) {
                resources.LoadAsync<T>(std::move(path), [done = std::move(done)](std::shared_ptr<T> asset) {
                    done(std::move(asset));
                });
            },
            [onGetAsset = std::move(onGetAsset)](std::shared_ptr<engine::Asset> asset) {
                onGetAsset(std::static_pointer_cast<T>(std::move(asset)));
            });
    }

    /// The cached asset, or a synchronous load of the asset of any kind at `assetPath` (not cached).
    /// Null for an empty path (with an error line) or when nothing is there.
    [[nodiscard]] static std::shared_ptr<engine::Asset> LoadAsset(std::string_view assetPath);

    /// A synchronous load of an asset of kind `T`; the cache is neither read nor written.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadAsset(std::string_view assetPath) {
        engine::Resources* resources = CheckSyncRequest(assetPath, kNullPath);
        return resources != nullptr ? resources->Load<T>(assetPath) : nullptr;
    }

    /// Every asset of kind `T` directly in the folder `assetDir` (subfolders excluded), in path order,
    /// loaded synchronously. Empty for an empty path (with an error line) or a missing folder.
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAllAssetsSync(std::string_view assetDir) {
        std::vector<std::shared_ptr<T>> direct;
        engine::Resources* resources = CheckSyncRequest(assetDir, kNullDir);
        if (resources == nullptr) {
            return direct;
        }
        for (auto& asset : resources->LoadAll<T>(assetDir)) {
            if (IsDirectlyIn(*asset, assetDir)) {
                direct.push_back(std::move(asset));
            }
        }
        return direct;
    }

    /// Empties the cache, then asks the resources to drop every asset nothing references any more.
    static void ClearAssetCache();
    /// `ClearAssetCache`, then forgets the component that runs the loads.
    static void Clear();

    /// The component that runs asynchronous loads, or null before one is enabled and after `Clear`.
    [[nodiscard]] static AssetManager* Instance() { return instance.Get(); }
    [[nodiscard]] static std::size_t CachedCount() { return pathAssetsTab.size(); }

    void OnEnable() override;
    void OnDestroy() override;

private:
    using IssueLoad = std::function<void(engine::Resources&, std::string, AssetCallback<engine::Asset>)>;

    static constexpr std::string_view kNullPath = "AssetManager GetAssets  assetPath is null!";
    static constexpr std::string_view kNullDir = "AssetManager GetAllAssets  assetDir is null!";

    static bool CheckAsyncRequest(std::string_view assetPath, bool hasCallback);
    /// The resources to load from, or null after an error line (`nullPathError` for an empty path).
    static engine::Resources* CheckSyncRequest(std::string_view path, std::string_view nullPathError);
    static std::shared_ptr<engine::Asset> FindCached(std::string_view assetPath);
    static bool IsDirectlyIn(const engine::Asset& asset, std::string_view assetDir);
    /// Runs `call`, logging whatever it throws.
    static void Deliver(const std::function<void()>& call);
    static void StartLoad(std::string assetPath, IssueLoad issue, AssetCallback<engine::Asset> deliver);
    static engine::Routine DoGetAsset(engine::Resources& resources, std::string assetPath, IssueLoad issue,
                                      AssetCallback<engine::Asset> deliver);

    static inline engine::Ref<AssetManager> instance;
    static inline std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>> pathAssetsTab;

    bool _enabledOnce = false;
};

}  // namespace game
