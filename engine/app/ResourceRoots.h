#pragma once

#include "engine/platform/Environment.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where the game's packaged files are: found at run time relative to the executable, so that an
/// installed game runs from wherever it was installed and the binary names no build folder.
struct ResourceRoots {
    /// Holds Scenes/ (with Scenes/BuildList.json) and Resources/.
    std::filesystem::path assets;
    /// Holds Config/ with the table files.
    std::filesystem::path streamingAssets;
    /// Holds the game's icons ("marblemob-<size>.png"); may be missing, the window then has none.
    std::filesystem::path icons;

    /// Beside the executable of a build tree: a JSON file naming the three folders,
    /// {"assets": "...", "streamingAssets": "...", "icons": "..."}, written by the build.
    static constexpr const char* kBuildTreeFile = "marblemob-paths.json";
    /// Names a folder laid out as an installed one; wins over everything else.
    static constexpr const char* kOverrideVariable = "MARBLEMOB_DATA_DIR";

    /// An installed layout: assets in `root`, the tables in `root`/StreamingAssets, icons in `root`/Icons.
    [[nodiscard]] static ResourceRoots Installed(const std::filesystem::path& root);

    /// Tries, in order: `explicitRoot` (an installed layout; from the command line), the override
    /// variable, the build tree's file beside `executable`, then `executable`'s folder/../share/marblemob.
    /// The first that has a build list wins. None, after an error line naming every place tried.
    [[nodiscard]] static std::optional<ResourceRoots> Find(const std::filesystem::path& explicitRoot,
                                                           const std::filesystem::path& executable,
                                                           const Environment& environment);

    /// The running program's own file (from /proc/self/exe), or `argv0` made absolute when that fails.
    [[nodiscard]] static std::filesystem::path ExecutablePath(const std::string& argv0);
};

}  // namespace engine
