#pragma once

#include "engine/core/Asset.h"
#include "engine/core/MainThreadQueue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

/// Packaged assets under one root folder, loaded by path without extension ("BallMats/Red").
/// Each kind of asset registers the file extensions it reads and how. Loaded assets are cached per
/// kind and path until nothing but the cache holds them and `UnloadUnusedAssets` runs.
/// A path that would leave the root (a ".." segment, an absolute path) is refused with an error line.
class Resources {
public:
    /// Builds an asset from its file; null (after its own error line) when the file is bad.
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

    Resources(std::filesystem::path root, MainThreadQueue& completions);

    /// Registers how to load assets of kind `T` from files with one of `extensions` (".mat").
    template <class T>
    void RegisterKind(std::vector<std::string> extensions, Loader loader) {
        _kinds[std::type_index(typeid(T))] = Kind{std::move(extensions), std::move(loader)};
    }

    /// The asset of kind `T` at `path`, or null (with an error line for a refused path or bad file;
    /// a missing file is quiet, as callers often probe).
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadKind(std::type_index(typeid(T)), path));
    }
    /// The asset at `path` of whichever registered kind has a file there (kinds tried in a fixed
    /// order; the first with a file wins), or null.
    [[nodiscard]] std::shared_ptr<Asset> LoadAny(std::string_view path);
    /// Loads in a later frame and calls `done` on the main thread with the asset or null.
    template <class T>
    void LoadAsync(std::string path, std::function<void(std::shared_ptr<T>)> done) {
        _completions.Post([this, path = std::move(path), done = std::move(done)] { done(Load<T>(path)); });
    }
    /// Every asset of kind `T` in `folder` and its subfolders, in path order.
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> found;
        for (auto& asset : LoadAllKind(std::type_index(typeid(T)), folder)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }

    /// Drops cached assets that nothing else references; returns how many went.
    std::size_t UnloadUnusedAssets();
    [[nodiscard]] std::size_t CachedCount() const { return _cache.size(); }
    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

    /// A relative path of plain segments: no "..", no leading "/", no backslash, no NUL.
    [[nodiscard]] static bool IsSafePath(std::string_view path);

private:
    struct Kind {
        std::vector<std::string> extensions;
        Loader loader;
    };

    std::shared_ptr<Asset> LoadKind(std::type_index kind, std::string_view path);
    std::vector<std::shared_ptr<Asset>> LoadAllKind(std::type_index kind, std::string_view folder);
    std::shared_ptr<Asset> LoadFile(std::type_index kind, const Kind& loader,
                                    const std::filesystem::path& file, const std::string& path);

    std::filesystem::path _root;
    MainThreadQueue& _completions;
    std::map<std::type_index, Kind> _kinds;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> _cache;
};

}  // namespace engine
