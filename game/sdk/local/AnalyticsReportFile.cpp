#include "game/sdk/local/AnalyticsReportFile.h"
#include "game/flow/Logger.h"

#include <chrono>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AppendFile.h"

namespace game {
namespace {

struct ReportState {
    std::filesystem::path file;
    std::optional<engine::AppendFile> stream;
    bool warnedNoFolder = false;
    bool warnedWriteFailed = false;
};

ReportState& State() {
    static ReportState state;
    return state;
}

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void AnalyticsReportFile::SetReportFolder(const std::filesystem::path& folder) {
    auto& state = State();
    state.stream.reset();
    state.file = folder / kFileName;
    state.warnedWriteFailed = false;
    std::string error;
    state.stream = engine::AppendFile::Open(state.file, error);
    if (!state.stream) {
        Logger::LogError("Analytics: cannot open the report file {} ({}); events are lost",
                         engine::Printable(state.file.string()), error);
        state.warnedWriteFailed = true;
    }
}

const std::filesystem::path& AnalyticsReportFile::FilePath() {
    return State().file;
}

void AnalyticsReportFile::Append(std::string_view service, std::string_view event,
                                 nlohmann::ordered_json fields) {
    auto& state = State();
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
    text += '\n';
    std::string error;
    if (!state.stream->Append(text, error) && !state.warnedWriteFailed) {
        Logger::LogError("Analytics: cannot write to {} ({}); events are lost",
                         engine::Printable(state.file.string()), error);
        state.warnedWriteFailed = true;
    }
}

void AnalyticsReportFile::ResetForTests() {
    auto& state = State();
    state.stream.reset();
    state.file.clear();
    state.warnedNoFolder = false;
    state.warnedWriteFailed = false;
}

}  // namespace game
