/*
 * Finds the folders that hold the game's files. `Find` tries a folder given by the caller, then
 * the environment variable, then the build tree's file beside the executable, then the installed
 * share folder. The first two are final when set: a failure there ends the search. A candidate
 * counts only if its assets hold Scenes/BuildList.json, and the reasons for rejected ones are
 * gathered for a single error line.
 */
#include "engine/app/ResourceRoots.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace engine {
namespace {

bool HasBuildList(const ResourceRoots& roots) {
    // With an error code, a path that cannot be examined counts as having no build list instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(roots.assets / "Scenes" / "BuildList.json", error);
}

/// The build tree's file, or none (with the reason in `why`) when it is missing or malformed.
std::optional<ResourceRoots> ReadBuildTreeFile(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no such file";
        return std::nullopt;
    }
    // Exceptions are off, so bad JSON comes back as a discarded value. The object test must
    // precede the key lookups.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("assets") || !json["assets"].is_string() ||
        !json.contains("streamingAssets") || !json["streamingAssets"].is_string()) {
        why = "not a JSON object with \"assets\" and \"streamingAssets\" texts";
        return std::nullopt;
    }
    ResourceRoots roots;
    // Relative folders are taken from the file's own folder, so a build tree can be moved whole.
    const auto base = file.parent_path();
    // An absolute path in the file replaces `base`, as `/` does when joining paths.
    roots.assets = base / json["assets"].get<std::string>();
    roots.streamingAssets = base / json["streamingAssets"].get<std::string>();
    // Icons are optional: a missing or non-text entry leaves `roots.icons` as it was and does not
    // reject the file.
    if (auto icons = json.find("icons"); icons != json.end() && icons->is_string()) {
        roots.icons = base / icons->get<std::string>();
    }
    return roots;
}

}  // namespace

ResourceRoots ResourceRoots::Installed(const std::filesystem::path& root) {
    return ResourceRoots{root, root / "StreamingAssets", root / "Icons"};
}

std::optional<ResourceRoots> ResourceRoots::Find(const std::filesystem::path& explicitRoot,
                                                 const std::filesystem::path& executable,
                                                 const Environment& environment) {
    std::string tried;
    auto note = [&tried](const std::filesystem::path& where, std::string_view why) {
        tried += fmt::format("\n  {} ({})", where.string(), why);
    };
    auto accept = [&](const std::filesystem::path& where, const ResourceRoots& roots) -> bool {
        if (HasBuildList(roots)) {
            return true;
        }
        note(where, "no Scenes/BuildList.json there");
        return false;
    };

    if (!explicitRoot.empty()) {
        // Asked for by name: no quiet fall-back to another copy of the game's files.
        auto roots = Installed(explicitRoot);
        if (accept(explicitRoot, roots)) {
            return roots;
        }
        Log::Error("Cannot find the game's files in the folder given:{}", tried);
        return std::nullopt;
    }
    // An empty value counts as not set, and the search goes on.
    if (const std::filesystem::path overridden = environment.Get(kOverrideVariable); !overridden.empty()) {
        auto roots = Installed(overridden);
        if (accept(overridden, roots)) {
            return roots;
        }
        Log::Error("Cannot find the game's files in {}:{}", kOverrideVariable, tried);
        return std::nullopt;
    }
    const auto folder = executable.parent_path();
    const auto buildTreeFile = folder / kBuildTreeFile;
    std::string why;
    // Neither failure here ends the search: an unreadable file is noted with `why`, a missing
    // build list by `accept`, and the installed folder is tried next.
    if (auto roots = ReadBuildTreeFile(buildTreeFile, why)) {
        if (accept(buildTreeFile, *roots)) {
            return roots;
        }
    } else {
        note(buildTreeFile, why);
    }
    // For an executable in /usr/bin this gives /usr/share/marblemob. The ".." is folded in the
    // text alone, without following links on disk.
    const auto installed = (folder / ".." / "share" / "marblemob").lexically_normal();
    if (auto roots = Installed(installed); accept(installed, roots)) {
        return roots;
    }
    Log::Error("Cannot find the game's files; tried:{}\nname their folder with --resources DIR or {}", tried,
               kOverrideVariable);
    return std::nullopt;
}

std::filesystem::path ResourceRoots::ExecutablePath(const std::string& argv0) {
    std::error_code error;
    // The link names the real binary, so starting the game through a symlink still searches beside
    // the actual file. If it cannot be read, `argv0` is resolved against the current folder.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) {
        return self;
    }
    return std::filesystem::absolute(argv0, error);
}

}  // namespace engine
