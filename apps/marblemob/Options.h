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
    /// Check every level scene of the build list, print what is wrong and exit.
    bool validateLevels = false;
    /// "best", "worst", "random" or "idle": a bot plays through the pointer input; "mixed": the four
    /// in turn, one level each; empty: a person.
    std::string autoplay;
    /// Levels the bot plays back to back (with --autoplay).
    int levels = 1;
    /// With --autoplay: print the resident memory after every N-th level; 0: never.
    int reportMemory = 0;
    /// Every level under every policy, one line each, then exit.
    bool balance = false;
    /// Keys that grow, shrink, recolour and change the crowd (see game/crowd/CrowdDebugKeys.h).
    bool debugKeys = false;
    /// With --autoplay: save the pointer input to FILE and a state hash per second to FILE.hashes.
    std::string record;
    /// Play FILE's pointer input and check the state hash of every second against FILE.hashes.
    std::string replay;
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
