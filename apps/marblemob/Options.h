#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace marblemob {

struct Options {
    bool headless = false;
    /// 0: run until the window closes or the process is interrupted.
    std::int64_t frames = 0;
    std::string dataDir;
    std::uint64_t seed = 1;
    std::string logLevel = "info";
    /// Empty: the game. "demo": the engine demo scene.
    std::string scene;
    /// Where to write a PNG of the last frame; empty for none.
    std::string screenshot;
    /// Frame cap in a window; none: the settings' or the display's rate. 0: no cap.
    std::optional<int> fps;
    /// Record no analytics or ad events in this run.
    bool noAnalytics = false;
    /// The folder of the game's files (as installed: Scenes/, Resources/, StreamingAssets/); empty:
    /// found beside the executable.
    std::string resources;
};

/// Parses the command line (argv[0] first). On --help prints the usage to `out` and gives 0; on a bad
/// argument prints why and the usage to `err` and gives 2; otherwise none, with `options` filled in.
[[nodiscard]] std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& options,
                                              std::ostream& out, std::ostream& err);

}  // namespace marblemob
