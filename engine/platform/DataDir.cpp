/*
 * Picks a folder for saved data or for logs and makes it ready to write into. A folder given by
 * the caller wins over the environment, and `OpenFolder` then takes either choice through the same
 * steps: make it absolute, refuse a non-folder, create what is missing, test access. A `DataDir`
 * is built only at the end of those steps, and each failure before that logs a line and returns
 * none.
 */
#include "engine/platform/DataDir.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kFolderName = "marblemob";

/// `$<variable>/marblemob` when the variable holds an absolute path, else `$HOME/<homeFallback>/marblemob`.
std::optional<std::filesystem::path> ChooseFolder(const Environment& environment, std::string_view variable,
                                                  const std::filesystem::path& homeFallback) {
    // An unset variable reads as an empty path, which is not absolute, so unset, empty and
    // relative values all fall through to HOME.
    std::filesystem::path xdgHome = environment.Get(variable);
    if (xdgHome.is_absolute()) {
        return xdgHome / kFolderName;
    }
    std::filesystem::path home = environment.Get("HOME");
    if (!home.empty()) {
        return home / homeFallback / kFolderName;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataDir> DataDir::Open(const std::filesystem::path& explicitDir,
                                     const Environment& environment) {
    auto chosen = explicitDir.empty() ? ChooseFolder(environment, "XDG_DATA_HOME", ".local/share")
                                      : std::optional(explicitDir);
    if (!chosen) {
        Log::Error(
            "Cannot find the user's data folder: neither XDG_DATA_HOME nor HOME is set; "
            "give one with --data-dir");
        return std::nullopt;
    }
    return OpenFolder(*chosen);
}

std::optional<DataDir> DataDir::OpenState(const std::filesystem::path& explicitDataDir,
                                          const Environment& environment) {
    // A given data folder holds the logs as well: `/tmp/x` leads to `/tmp/x/logs`, and
    // XDG_STATE_HOME is not consulted.
    auto chosen = explicitDataDir.empty() ? ChooseFolder(environment, "XDG_STATE_HOME", ".local/state")
                                          : std::optional(explicitDataDir / "logs");
    if (!chosen) {
        Log::Error(
            "Cannot find the user's state folder: neither XDG_STATE_HOME nor HOME is set; "
            "give a data folder with --data-dir");
        return std::nullopt;
    }
    return OpenFolder(*chosen);
}

std::optional<DataDir> DataDir::OpenFolder(const std::filesystem::path& chosen) {
    std::error_code error;
    auto path = std::filesystem::absolute(chosen, error).lexically_normal();
    if (error) {
        Log::Error("Cannot use the data folder \"{}\": {}", chosen.string(), error.message());
        return std::nullopt;
    }
    // A trailing slash leaves an empty last component, so `/a/b/` becomes `/a/b`. The root `/` has
    // no relative part and stays as it is.
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    // A missing folder is no failure here, so `error` is not looked at; `create_directories` sets
    // it afresh.
    auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        Log::Error("Cannot use the data folder \"{}\": it exists and is not a folder", path.string());
        return std::nullopt;
    }
    bool created = std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error("Cannot create the data folder \"{}\": {}", path.string(), error.message());
        return std::nullopt;
    }
    if (created) {
        // Other users have no business reading a player's saved state.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
    }
    // Making a file in a folder takes search permission as well as write permission, hence both
    // bits.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        Log::Error("Cannot write into the data folder \"{}\": {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    return DataDir(path);
}

}  // namespace engine
