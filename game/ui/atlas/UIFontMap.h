#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Which installed font file each interface font name stands for. The fonts come from Debian's
/// font packages and stay in the system's font folders; the map ("Fonts/FontMap.json" in the
/// resources) names, for each font, candidate files relative to those folders, best first:
///
///     {"folders": ["/usr/share/fonts/truetype"],
///      "fonts": [{"name": "number_02", "files": ["comfortaa/Comfortaa-Bold.ttf",
///      "dejavu/DejaVuSans-Bold.ttf"]}]}
class UIFontMap {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> files;
    };

    /// The map in `json`; none after an error line naming `origin` when it is not a map. A font
    /// entry without a name or files, or with a file that climbs out of the folders ("..", an
    /// absolute path), is left out with an error line; the others stay.
    [[nodiscard]] static std::optional<UIFontMap> Parse(std::string_view json, const std::string& origin);

    [[nodiscard]] const std::vector<std::filesystem::path>& Folders() const { return _folders; }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }

    /// The first candidate of `entry` that exists, trying each folder in order for each file; none
    /// when the font's packages are not installed.
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(const Entry& entry) const;

private:
    std::vector<std::filesystem::path> _folders;
    std::vector<Entry> _entries;
};

}  // namespace game
