/*
 * Turns an asset type and an extensionless path into a shared, cached object read from disk under
 * one root. Typed loads reach LoadKind, which checks the path, looks in the cache, probes the
 * registered extensions and passes the first match to LoadFile to be built and cached. LoadAllKind
 * and LoadAny look for candidates on disk and then go through LoadKind, so they share its checks
 * and its cache. A kind must be registered before it is loaded; the constructor registers
 * TextAsset.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Drops trailing slashes, so that "Maps" and "Maps/" share one cache entry.
std::string Normalise(std::string_view path) {
    std::string result(path);
    while (!result.empty() && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

/// True when `file`, with every link resolved, lies inside `root`, also resolved: a link inside the
/// resources that points elsewhere must not make the rest of the disk loadable.
bool ResolvesInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code error;
    const auto realFile = std::filesystem::canonical(file, error);
    // A path that cannot be resolved counts as outside.
    if (error) {
        return false;
    }
    const auto realRoot = std::filesystem::canonical(root, error);
    if (error) {
        return false;
    }
    // Compares whole path components, not characters: with root /data/res, the file
    // /data/res2/a.txt differs at "res" against "res2", so rootEnd stops short of the end and the
    // file is outside.
    const auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    return rootEnd == realRoot.end();
}

}  // namespace

Resources::Resources(std::filesystem::path root, MainThreadQueue& completions)
    : _root(std::move(root)), _completions(completions) {
    RegisterKind<TextAsset>({".txt", ".json", ".bytes", ".csv"},
                            [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
                                // Binary mode keeps the bytes as they are on disk, without
                                // line-ending conversion on Windows.
                                std::ifstream in(file, std::ios::binary);
                                if (!in) {
                                    Log::Error("Resources: cannot read '{}'", Printable(file.string()));
                                    return nullptr;
                                }
                                std::ostringstream bytes;
                                bytes << in.rdbuf();
                                return std::make_shared<TextAsset>(bytes.str());
                            });
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Tests each segment as a whole, so "a..b" passes and "a/../b" fails. For "a/b" the segments
    // start at 0 and 2; then start becomes 4, past the size of 3, and the loop ends. The min turns
    // npos into the size for the last segment.
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Asset> Resources::LoadKind(std::type_index kind, std::string_view rawPath) {
    if (!IsSafePath(rawPath)) {
        Log::Error("Resources: refused '{}': the path leaves the resources root", Printable(rawPath));
        return nullptr;
    }
    const std::string path = Normalise(rawPath);
    auto cacheKey = std::make_pair(kind, path);
    if (auto cached = _cache.find(cacheKey); cached != _cache.end()) {
        return cached->second;
    }
    auto known = _kinds.find(kind);
    if (known == _kinds.end()) {
        Log::Error("Resources: no loader registered for the kind of '{}'", Printable(path));
        return nullptr;
    }
    for (const auto& extension : known->second.extensions) {
        // The extension is appended, not replaced, so a dot in the name survives: "v1.2" becomes
        // "v1.2.txt". Extensions are tried in registration order and the first existing file
        // decides the result, even if its loader then fails.
        auto file = _root / (path + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            if (!ResolvesInside(file, _root)) {
                Log::Error("Resources: refused '{}': it links to a file outside the resources root",
                           Printable(path));
                return nullptr;
            }
            return LoadFile(kind, known->second, file, path);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> Resources::LoadFile(std::type_index kind, const Kind& loader,
                                           const std::filesystem::path& file, const std::string& path) {
    auto asset = loader.loader(file);
    // A failed load is not cached, so the next request tries the file again.
    if (!asset) {
        return nullptr;
    }
    asset->_path = path;
    asset->_name = std::filesystem::path(path).filename().string();
    _cache[{kind, path}] = asset;
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllKind(std::type_index kind, std::string_view rawFolder) {
    std::vector<std::shared_ptr<Asset>> found;
    const std::string folder = Normalise(rawFolder);
    // An empty folder means the whole root here, whereas IsSafePath refuses an empty path.
    if (!folder.empty() && !IsSafePath(folder)) {
        Log::Error("Resources: refused '{}': the path leaves the resources root", Printable(rawFolder));
        return found;
    }
    auto known = _kinds.find(kind);
    if (known == _kinds.end()) {
        Log::Error("Resources: no loader registered for the kind of '{}'", Printable(folder));
        return found;
    }
    const auto directory = folder.empty() ? _root : _root / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        return found;
    }
    std::vector<std::string> paths;
    // A failure to open or advance ends the walk through `error`, not an exception; paths gathered
    // so far are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) {
            continue;
        }
        const auto extension = it->path().extension().string();
        const auto& extensions = known->second.extensions;
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
            continue;
        }
        // Turns a found file back into the form LoadKind takes: Maps/One.txt under the root gives
        // "Maps/One".
        auto relative = std::filesystem::relative(it->path(), _root).replace_extension().generic_string();
        paths.push_back(std::move(relative));
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        if (auto asset = LoadKind(kind, path)) {
            found.push_back(std::move(asset));
        }
    }
    return found;
}

std::shared_ptr<Asset> Resources::LoadAny(std::string_view path) {
    if (!IsSafePath(path)) {
        return LoadKind(std::type_index(typeid(void)), path);  // reports the refusal
    }
    const std::string normal = Normalise(path);
    for (const auto& [kind, loader] : _kinds) {
        for (const auto& extension : loader.extensions) {
            std::error_code error;
            if (std::filesystem::is_regular_file(_root / (normal + extension), error)) {
                // If this kind's loader fails, the result is null and later kinds are not tried.
                return LoadKind(kind, path);
            }
        }
    }
    return nullptr;
}

std::size_t Resources::UnloadUnusedAssets() {
    // A use count of 1 means the cache holds the last reference.
    return std::erase_if(_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
