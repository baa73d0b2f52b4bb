/*
 * Binds each command-line option straight to a field of the caller's Options, so an option that is
 * absent leaves that field's default in place. Checks attached to the options run inside
 * app.parse, a last one on the data folder follows it, and a failure in either throws into the
 * same catch block. The result is an exit status for main to return, or none when the run should
 * go on.
 */
#include "apps/marblemob/Options.h"

#include <CLI/CLI.hpp>

namespace marblemob {

std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& options, std::ostream& out,
                                std::ostream& err) {
    CLI::App app{"Marble Mob: steer a crowd of marbles down the track.", "marblemob"};
    const CLI::Validator wholeNumber(
        [](std::string& text) -> std::string {
            // CLI11 takes an empty string as a pass. Signs, points and spaces fail the digit test,
            // and the limit of 18 digits keeps the largest value, 999999999999999999, inside both
            // the signed 64-bit frame count and the unsigned seed.
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits && text.size() <= 18 ? std::string() : "expects a whole number, 0 or more";
        },
        "N");
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Stop after N frames (0: run until closed)")
        ->check(wholeNumber);
    auto* dataDir = app.add_option("--data-dir", options.dataDir, "Keep preferences and reports in DIR");
    app.add_option("--seed", options.seed, "Seed for everything random in the run")->check(wholeNumber);
    app.add_option("--log-level", options.logLevel, "debug, info, warning, error, exception or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "exception", "off"}));
    // BootGame compares against these names; one added here without a branch there would start the
    // game itself.
    app.add_option("--scene", options.scene, "Run a named scene instead of the game: demo, tuning")
        ->check(CLI::IsMember({"demo", "tuning"}));
    app.add_flag("--validate-levels", options.validateLevels,
                 "Check every level scene (tags, borders, door pairs, gates, finish) and exit");
    // main dereferences the result of ParsePolicy untested, so these names must stay ones it
    // knows.
    app.add_option("--autoplay", options.autoplay,
                   "A bot plays: best, worst, random, idle, or mixed (the four in turn, level by level)")
        ->check(CLI::IsMember({"best", "worst", "random", "idle", "mixed"}));
    app.add_option("--levels", options.levels, "Levels the bot plays back to back")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--report-memory", options.reportMemory,
                   "With --autoplay: print the resident memory after every N-th level")
        ->check(CLI::Range(1, 1000000));
    app.add_flag("--balance", options.balance, "Play every level under every policy and print the outcomes");
    app.add_flag("--debug-keys", options.debugKeys,
                 "Crowd keys (+ - by 10, ] [ a figure up/down, . knock one off, 1-4 kind, 5-8 colour, p "
                 "play, b battle) and debug lines");
    app.add_option("--record", options.record,
                   "With --autoplay: save the input and a state hash per second to FILE");
    app.add_option("--replay", options.replay, "Replay FILE and check its state hashes, second by second")
        ->excludes("--autoplay");
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame to FILE (draws offscreen when headless)");
    app.add_option("--fps", options.fps,
                   "Cap a window at N frames per second (0: no cap; default: the display's rate)")
        ->check(CLI::Range(0, 1000));
    app.add_flag("--no-analytics", options.noAnalytics, "Record no analytics or ad events");
    app.add_option("--resources", options.resources,
                   "Read the game's files from DIR instead of beside the program");

    // CLI11 takes the arguments after the program name, last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // {"marblemob", "--seed", "7"} is now {"7", "--seed", "marblemob"}, so dropping the last
    // element removes the program name. On an empty vector pop_back would be undefined.
    if (!reversed.empty()) {
        reversed.pop_back();
    }
    try {
        app.parse(std::move(reversed));
        // An empty folder name would quietly mean the default folder, the player's real one. CLI11
        // runs no check on an empty value, so it is refused here.
        if (dataDir->count() > 0 && options.dataDir.empty()) {
            throw CLI::ValidationError("--data-dir", "expects a folder name, not an empty text");
        }
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a ParseError, so its handler has to come first, or --help
        // would end as an error with status 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "marblemob: " << error.what() << "\n\n" << app.help();
        return 2;
    }
    return std::nullopt;
}

}  // namespace marblemob
