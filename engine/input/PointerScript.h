#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerScriptStep.h"

namespace engine {

/// Reads and writes pointer scripts (replays), a UTF-8 text format of one step per line:
///
///     # comment                      blank lines and lines starting with '#' are skipped
///     <frame> <action> <x> <y>       e.g. "12 down 240 615.5"
///
/// - frame: whole number >= 0, the 0-based frame in which the event is delivered; frames never go
///   back from one line to the next, and lines of the same frame are delivered in file order;
/// - action: "down", "up" or "move" (primary button down, up, or pointer motion);
/// - x, y: finite decimal numbers, pixels, origin at the bottom-left pixel, y up.
/// Fields are separated by spaces or tabs; a trailing carriage return is ignored.
///
/// Written numbers use the shortest text that reads back to the same float, so a recording replays exactly.
class PointerScript {
public:
    /// The steps in file order, or none when any line is bad: each bad line is logged as an error with
    /// its line number, and nothing of the script is kept. `sourceName` names the script in those lines.
    [[nodiscard]] static std::optional<std::vector<PointerScriptStep>> Parse(std::string_view text,
                                                                             std::string_view sourceName);
    /// Reads and parses a file; none (error logged) when it cannot be read or has a bad line.
    [[nodiscard]] static std::optional<std::vector<PointerScriptStep>> Load(
        const std::filesystem::path& path);

    /// The text form of `steps`, which must be in non-decreasing frame order.
    [[nodiscard]] static std::string Format(std::span<const PointerScriptStep> steps);
    /// Writes `Format(steps)` to `path`, replacing it; false (error logged) on failure.
    [[nodiscard]] static bool Save(const std::filesystem::path& path,
                                   std::span<const PointerScriptStep> steps);
};

}  // namespace engine
