#include "apps/marblemob/Options.h"

#include <CLI/CLI.hpp>

namespace marblemob {

std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& options, std::ostream& out,
                                std::ostream& err) {
    CLI::App app{"Marble Mob: steer a crowd of marbles down the track.", "marblemob"};
    const CLI::Validator wholeNumber(
        [](std::string& text) -> std::string {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits && text.size() <= 18 ? std::string() : "expects a whole number, 0 or more";
        },
        "N");
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Stop after N frames (0: run until closed)")->check(wholeNumber);
    app.add_option("--data-dir", options.dataDir, "Keep preferences and reports in DIR");
    app.add_option("--seed", options.seed, "Seed for everything random in the run")->check(wholeNumber);
    app.add_option("--log-level", options.logLevel, "debug, info, warning, error, exception or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "exception", "off"}));
    app.add_option("--scene", options.scene, "Run a named scene instead of the game: demo")
        ->check(CLI::IsMember({"demo"}));
    app.add_flag("--debug-keys", options.debugKeys,
                 "Crowd keys (+ - by 10, ] [ a figure up/down, . knock one off, 1-4 kind, 5-8 colour, p play, b battle) and debug lines");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE (draws offscreen when headless)");

    // CLI11 takes the arguments after the program name, last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) {
        reversed.pop_back();
    }
    try {
        app.parse(std::move(reversed));
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "marblemob: " << error.what() << "\n\n" << app.help();
        return 2;
    }
    return std::nullopt;
}

}  // namespace marblemob
