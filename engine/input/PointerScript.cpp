/*
 * Converts between pointer-script text and a vector of steps. Load reads a whole file into memory
 * and hands it to Parse, which cuts it into lines and gives each one that is neither blank nor a
 * comment to ParseStep; Save writes what Format builds. The single-field parsers report only
 * success or failure, and ParseStep turns a failure into a message. Parse itself tracks the frame
 * order across lines. It keeps going after a bad line, so one run can report several before the
 * script is refused.
 */
#include "engine/input/PointerScript.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A corrupt or binary file would otherwise flood the log with one line per byte run.
constexpr int maxReportedLines = 20;
// Counted in bytes; longer text is cut here and marked with "...", so one huge line cannot fill
// the log.
constexpr std::size_t maxQuotedChars = 60;

struct ActionName {
    PointerEventKind kind;
    std::string_view name;
};

// Used in both directions: NameOf for writing, ParseAction for reading. A kind missing here would
// be written as "move".
constexpr std::array<ActionName, 3> actionNames{{
    {PointerEventKind::Down, "down"},
    {PointerEventKind::Up, "up"},
    {PointerEventKind::Move, "move"},
}};

std::string_view NameOf(PointerEventKind kind) {
    for (const auto& action : actionNames) {
        if (action.kind == kind) {
            return action.name;
        }
    }
    return "move";
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Quote(std::string_view text) {
    if (text.size() <= maxQuotedChars) {
        return fmt::format("'{}'", text);
    }
    return fmt::format("'{}...'", text.substr(0, maxQuotedChars));
}

// Splits on runs of blanks; returns how many fields there were, filling at most `fields.size()`.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, 4>& fields) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        if (pos == line.size()) {
            break;
        }
        const auto start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) {
            ++pos;
        }
        // Fields past the fourth are counted but not stored, so "1 up 2 3 4" returns 5 and
        // ParseStep can tell that the line is too long.
        if (count < fields.size()) {
            fields[count] = line.substr(start, pos - start);
        }
        ++count;
    }
    return count;
}

// Succeeds only if the number uses up the whole text: for "12x" from_chars stops at the 'x', so
// `ptr` differs from `end`. Empty text and values outside T's range fail through `ec`.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseFrame(std::string_view text, std::int64_t& frame) {
    return ParseWhole(text, frame) && frame >= 0;
}

// from_chars also accepts "inf" and "nan", which the finite check turns away.
bool ParseCoordinate(std::string_view text, float& value) {
    return ParseWhole(text, value) && std::isfinite(value);
}

bool ParseAction(std::string_view text, PointerEventKind& kind) {
    for (const auto& action : actionNames) {
        if (action.name == text) {
            kind = action.kind;
            return true;
        }
    }
    return false;
}

// Empty text when the line is good.
std::string ParseStep(std::string_view line, PointerScriptStep& step) {
    std::array<std::string_view, 4> fields;
    // Must come first: with fewer than four fields the rest of the array stays empty.
    if (SplitFields(line, fields) != fields.size()) {
        return fmt::format("expected '<frame> down|up|move <x> <y>', got {}", Quote(line));
    }
    if (!ParseFrame(fields[0], step.frame)) {
        return fmt::format("frame {} is not a whole number of 0 or more", Quote(fields[0]));
    }
    if (!ParseAction(fields[1], step.event.kind)) {
        return fmt::format("unknown action {} (expected down, up or move)", Quote(fields[1]));
    }
    if (!ParseCoordinate(fields[2], step.event.position.x)) {
        return fmt::format("x {} is not a finite number", Quote(fields[2]));
    }
    if (!ParseCoordinate(fields[3], step.event.position.y)) {
        return fmt::format("y {} is not a finite number", Quote(fields[3]));
    }
    return {};
}

}  // namespace

std::optional<std::vector<PointerScriptStep>> PointerScript::Parse(std::string_view text,
                                                                   std::string_view sourceName) {
    std::vector<PointerScriptStep> steps;
    int badLines = 0;
    int lineNumber = 0;
    int lastGoodLine = 0;
    std::int64_t lastFrame = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        auto line = text.substr(pos, end - pos);
        // Steps over the newline. When the last line has none, this lands one past the size, which
        // still ends the loop.
        pos = end + 1;
        ++lineNumber;
        // CRLF line ends leave a '\r' here, which would otherwise join the y field and make it
        // fail to parse.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }

        PointerScriptStep step;
        auto error = ParseStep(line, step);
        // `lastGoodLine` is 0 until a step is accepted, so the first one has nothing to be
        // compared with. Equal frames pass. Refused lines do not move `lastFrame`: after a good
        // frame 5 and a refused 3, a 4 is still measured against 5 and refused too.
        if (error.empty() && lastGoodLine > 0 && step.frame < lastFrame) {
            error = fmt::format("frame {} comes after frame {} of line {}; frames may not go back",
                                step.frame, lastFrame, lastGoodLine);
        }
        if (!error.empty()) {
            // The count runs on past the limit, so the closing message gives the full total.
            if (++badLines <= maxReportedLines) {
                Log::Error("pointer script '{}' line {}: {}", sourceName, lineNumber, error);
            }
            continue;
        }
        lastGoodLine = lineNumber;
        lastFrame = step.frame;
        steps.push_back(step);
    }
    if (badLines > 0) {
        Log::Error("pointer script '{}' refused: {} bad line{}", sourceName, badLines,
                   badLines == 1 ? "" : "s");
        return std::nullopt;
    }
    return steps;
}

std::optional<std::vector<PointerScriptStep>> PointerScript::Load(const std::filesystem::path& path) {
    const auto name = path.string();
    std::error_code error;
    // The error_code overload does not throw when the query fails; a missing path goes on to the
    // open check below.
    if (std::filesystem::is_directory(path, error)) {
        Log::Error("pointer script '{}' is a folder, not a file", name);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("pointer script '{}' cannot be opened", name);
        return std::nullopt;
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        Log::Error("pointer script '{}' cannot be read: {}", name, e.what());
        return std::nullopt;
    }
    if (file.bad()) {
        Log::Error("pointer script '{}' cannot be read", name);
        return std::nullopt;
    }
    return Parse(text, name);
}

std::string PointerScript::Format(std::span<const PointerScriptStep> steps) {
    std::string text = "# pointer script: <frame> down|up|move <x> <y>; pixels, origin bottom-left, y up\n";
    auto out = std::back_inserter(text);
    for (const auto& step : steps) {
        fmt::format_to(out, "{} {} {} {}\n", step.frame, NameOf(step.event.kind), step.event.position.x,
                       step.event.position.y);
    }
    return text;
}

bool PointerScript::Save(const std::filesystem::path& path, std::span<const PointerScriptStep> steps) {
    const auto text = Format(steps);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Log::Error("pointer script '{}' cannot be written", path.string());
        return false;
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is therefore
    // checked afterwards.
    file.close();
    if (!file) {
        Log::Error("pointer script '{}' could not be written completely", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
