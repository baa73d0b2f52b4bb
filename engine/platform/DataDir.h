#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/Environment.h"

namespace engine {

/// The folder where the game keeps the user's own files (preferences, event logs). Resolved once at
/// start-up: an explicit folder when the user gave one, else `$XDG_DATA_HOME/marblemob`, else
/// `$HOME/.local/share/marblemob`. The folder exists and is writable once `Open` has returned it.
class DataDir {
public:
    /// Resolves and creates the folder (with its missing parents; a new last folder is private to the
    /// user, as the XDG layout asks). `explicitDir` wins when not empty. A relative `XDG_DATA_HOME` is
    /// ignored, as that layout requires. Returns none, after an error line saying why, when no folder
    /// can be named, created or written. Touches the file system; call once and keep the result.
    [[nodiscard]] static std::optional<DataDir> Open(const std::filesystem::path& explicitDir,
                                                     const Environment& environment);

    /// The folder for the game's logs, resolved and created as `Open` does: `explicitDataDir`/logs when
    /// the user gave a data folder, else `$XDG_STATE_HOME/marblemob`, else `$HOME/.local/state/marblemob`.
    [[nodiscard]] static std::optional<DataDir> OpenState(const std::filesystem::path& explicitDataDir,
                                                          const Environment& environment);

    /// Absolute path of the folder.
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    /// The path of a file directly inside the folder; `name` is a plain file name chosen by the game.
    [[nodiscard]] std::filesystem::path File(std::string_view name) const { return _path / name; }

private:
    static std::optional<DataDir> OpenFolder(const std::filesystem::path& chosen);
    explicit DataDir(std::filesystem::path path) : _path(std::move(path)) {}

    std::filesystem::path _path;
};

}  // namespace engine
