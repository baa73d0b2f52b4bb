/*
 * Turns a JSON file into the ordered list of scene paths and answers lookups by build index.
 * `Load` reads the bytes, `Parse` checks the JSON shape, and `FromPaths` checks the paths, so
 * lists from a file and lists made in code obey the same path rule. The first bad entry ends the
 * work with no list at all.
 */
#include "engine/scene/BuildList.h"

#include <nlohmann/json.hpp>
#include <cassert>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr std::string_view SceneSuffix = ".scene.json";

}  // namespace

std::optional<BuildList> BuildList::FromPaths(std::vector<std::string> paths, std::string_view source) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!Resources::IsSafePath(paths[i])) {
            Log::Error(
                "{}: scene {} ('{}') is not a plain path inside the scenes folder; the build list is refused",
                source, i, paths[i]);
            return std::nullopt;
        }
    }
    return BuildList(std::move(paths));
}

std::optional<BuildList> BuildList::Parse(std::string_view text, std::string_view source) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("{}: invalid JSON: {}", source, error.what());
        return std::nullopt;
    }
    // A root that is not an object yields `end()`, so one test below covers both a wrong root and
    // a missing key. An empty array passes and gives an empty list.
    const auto scenes = root.is_object() ? root.find("scenes") : root.end();
    if (scenes == root.end() || !scenes->is_array()) {
        Log::Error("{}: expected {{\"scenes\": [\"Main.scene.json\", ...]}}", source);
        return std::nullopt;
    }
    std::vector<std::string> paths;
    paths.reserve(scenes->size());
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        if (!entry.is_string()) {
            Log::Error("{}: scene {} is not a text; the build list is refused", source, i);
            return std::nullopt;
        }
        paths.push_back(entry.get<std::string>());
    }
    return FromPaths(std::move(paths), source);
}

std::optional<BuildList> BuildList::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot read the build list", file.string());
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str(), file.string());
}

const std::string& BuildList::PathOf(int buildIndex) const {
    // Compiled out under NDEBUG, so callers must check `Contains` themselves; -1 would turn into a
    // huge index.
    assert(Contains(buildIndex) && "build index outside the build list");
    return _paths[static_cast<std::size_t>(buildIndex)];
}

std::string BuildList::NameOf(int buildIndex) const {
    const std::string file = std::filesystem::path(PathOf(buildIndex)).filename().string();
    // "Levels/Level1.scene.json" gives the 17-character file name, less 11 for the suffix:
    // "Level1". A file called just ".scene.json" fails the size test, so its name is ".scene"
    // rather than empty.
    if (file.size() > SceneSuffix.size() && file.ends_with(SceneSuffix)) {
        return file.substr(0, file.size() - SceneSuffix.size());
    }
    return std::filesystem::path(file).stem().string();
}

}  // namespace engine
