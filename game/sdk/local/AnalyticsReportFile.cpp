/*
 * Turns each event into one JSON line and appends it to a file kept open between calls. All state
 * sits in one process-wide ReportState: SetReportFolder opens the stream, Append writes to it, and
 * Rotate swaps files when the next line would pass the limit. Failures do not reach the callers;
 * they are logged, and the warned flags keep a lasting fault from filling the log.
 */
#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/flow/Logger.h"

#include <chrono>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AppendFile.h"

namespace game {
namespace {

struct ReportState {
    std::filesystem::path file;
    std::optional<engine::AppendFile> stream;
    // Running byte count of the open file, so Append need not ask the file system for every line.
    std::uintmax_t size = 0;
    std::uintmax_t maxBytes = AnalyticsReportFile::kMaxBytes;
    bool warnedNoFolder = false;
    bool warnedWriteFailed = false;
    bool recording = true;
};

ReportState& State() {
    static ReportState state;
    return state;
}

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void OpenStream(ReportState& state) {
    std::string error;
    state.stream = engine::AppendFile::Open(state.file, error);
    if (!state.stream) {
        // The stream stays empty after a failed open, and Append takes that as the sign to drop
        // events quietly.
        Logger::LogError("Analytics: cannot open the report file {} ({}); events are lost",
                         engine::Printable(state.file.string()), error);
        state.warnedWriteFailed = true;
        return;
    }
    std::error_code ignored;
    const auto size = std::filesystem::file_size(state.file, ignored);
    // Counts what earlier runs left in the file, so the limit holds across restarts. If the size
    // cannot be read, counting starts at 0.
    state.size = ignored ? 0 : size;
}

/// Moves a full file aside and starts a new one. A failed move keeps appending to the old file
/// rather than lose events.
void Rotate(ReportState& state) {
    // Closed before the move, because some platforms refuse to rename an open file.
    state.stream.reset();
    std::error_code error;
    std::filesystem::rename(state.file, state.file.parent_path() / AnalyticsReportFile::kPreviousFileName,
                            error);
    if (error) {
        Logger::LogWarning("Analytics: cannot move the full report file aside ({}); it keeps growing",
                           error.message());
        // Lifts the limit so that the move is not tried again, with another warning, on each later
        // event. SetReportFolder sets a limit again.
        state.maxBytes = std::numeric_limits<std::uintmax_t>::max();
    }
    OpenStream(state);
}

}  // namespace

void AnalyticsReportFile::SetReportFolder(const std::filesystem::path& folder, std::uintmax_t maxBytes) {
    auto& state = State();
    state.stream.reset();
    state.file = folder / kFileName;
    state.maxBytes = maxBytes;
    // A new folder gets a fresh chance to report a write failure.
    state.warnedWriteFailed = false;
    if (!state.recording) {
        return;  // not even an empty file
    }
    OpenStream(state);
}

const std::filesystem::path& AnalyticsReportFile::FilePath() {
    return State().file;
}

void AnalyticsReportFile::Append(std::string_view service, std::string_view event,
                                 nlohmann::ordered_json fields) {
    auto& state = State();
    if (!state.recording) {
        return;
    }
    // An empty path means that SetReportFolder has not been called, or that ResetForTests cleared
    // it.
    if (state.file.empty()) {
        if (!state.warnedNoFolder) {
            Logger::LogWarning("Analytics: no report folder set; events are dropped");
            state.warnedNoFolder = true;
        }
        return;
    }
    nlohmann::ordered_json line{
        {"service", service}, {"event", event}, {"fields", std::move(fields)}, {"time", NowMilliseconds()}};
    if (!state.stream) {
        return;  // the open failed and said so
    }
    // One write per line: a line is never split between two events.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The dump above has no indentation, so this is the record's only line break. Its replace
    // handler swaps invalid UTF-8 for a replacement character, where the default would throw.
    text += '\n';
    // With a limit of 100, a 20-byte line is added at size 80 (exactly 100) but rotates at size
    // 90. An empty file takes any line, so one longer than the limit is still written and does not
    // cause pointless rotation.
    if (state.size > 0 && state.size + text.size() > state.maxBytes) {
        Rotate(state);
        // The old stream is gone by now, so a failed reopen loses this event; OpenStream has
        // logged it.
        if (!state.stream) {
            return;
        }
    }
    // Counted before the write, so the count also includes lines whose write fails.
    state.size += text.size();
    std::string error;
    // The write is tried for each event even after a failure; only the message is held back.
    if (!state.stream->Append(text, error) && !state.warnedWriteFailed) {
        Logger::LogError("Analytics: cannot write to {} ({}); events are lost",
                         engine::Printable(state.file.string()), error);
        state.warnedWriteFailed = true;
    }
}

void AnalyticsReportFile::SetRecording(bool recording) {
    State().recording = recording;
}

bool AnalyticsReportFile::Recording() {
    return State().recording;
}

void AnalyticsReportFile::ResetForTests() {
    auto& state = State();
    state.recording = true;
    state.stream.reset();
    state.file.clear();
    state.size = 0;
    state.maxBytes = kMaxBytes;
    state.warnedNoFolder = false;
    state.warnedWriteFailed = false;
}

}  // namespace game
