#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The scenes of the game in build order; index 0 is the main scene. Read from a JSON file
///   {"scenes": ["Main.scene.json", "Levels/Level1.scene.json", ...]}
/// whose entries are paths relative to the scenes root. An entry that could leave that root (a ".."
/// segment, an absolute path, a backslash) makes the whole list invalid, so that build indices
/// never shift because one entry was dropped.
class BuildList {
public:
    BuildList() = default;

    /// None (after an error line naming `source` and the entry) when an entry is not a plain relative path.
    [[nodiscard]] static std::optional<BuildList> FromPaths(std::vector<std::string> paths,
                                                            std::string_view source = "build list");
    /// None (after an error line) for invalid JSON, a missing "scenes" array or a bad entry.
    [[nodiscard]] static std::optional<BuildList> Parse(std::string_view text, std::string_view source);
    /// None (after an error line) when the file cannot be read or is bad as for `Parse`.
    [[nodiscard]] static std::optional<BuildList> Load(const std::filesystem::path& file);

    [[nodiscard]] std::size_t Size() const { return _paths.size(); }
    [[nodiscard]] bool Contains(int buildIndex) const {
        return buildIndex >= 0 && static_cast<std::size_t>(buildIndex) < _paths.size();
    }
    /// The entry as written, relative to the scenes root. `buildIndex` must be contained.
    [[nodiscard]] const std::string& PathOf(int buildIndex) const;
    /// The file name without folder and without ".scene.json" (or its last extension): "Level1".
    [[nodiscard]] std::string NameOf(int buildIndex) const;
    [[nodiscard]] const std::vector<std::string>& Paths() const { return _paths; }

private:
    explicit BuildList(std::vector<std::string> paths) : _paths(std::move(paths)) {}

    std::vector<std::string> _paths;
};

}  // namespace engine
