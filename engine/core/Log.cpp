/*
 * Writes each message that reaches the current level to the stderr console and to the registered
 * sinks. One shared LogState holds the level, the mute count and the sink list. LogCapture is a
 * sink that mutes the console for its lifetime and stores what it receives for later queries.
 */
#include "engine/core/Log.h"
#include "engine/core/SpdlogLevel.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<int> muteCount{0};
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        console = spdlog::stderr_color_mt("marblemob");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets every message through: Log::Write has already filtered by `level`, and spdlog's
        // default of info would drop debug lines.
        console->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    // Built on first use, so logging works even from static initialisers in other source files.
    static LogState state;
    return state;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    shown.reserve(std::min(text.size(), maxBytes));
    for (const char letter : text.substr(0, maxBytes)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // escaped as control characters.
        const auto code = static_cast<unsigned char>(letter);
        if (code < 0x20 || code == 0x7f) {
            shown += fmt::format("\\x{:02X}", code);
        } else {
            shown += letter;
        }
    }
    // The limit counts input bytes, so escapes and dots come on top: a, newline, b with a limit of
    // 2 gives a\x0A... as the result.
    if (text.size() > maxBytes) {
        shown += "...";
    }
    return shown;
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    for (auto level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error,
                       LogLevel::Exception, LogLevel::Off}) {
        if (LogLevelName(level) == text) {
            return level;
        }
    }
    return std::nullopt;
}

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
        case LogLevel::Off:
            return "off";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (level < state.level.load() || level == LogLevel::Off) {
        return;
    }
    // Sinks run while the lock is held, so a sink must not log, add or remove sinks itself: the
    // mutex is not recursive.
    std::lock_guard lock(state.mutex);
    if (state.muteCount.load() == 0) {
        state.console->log(ToSpdlogLevel(level), "{}", text);
    }
    for (auto* sink : state.sinks) {
        sink->Write(level, text);
    }
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}

LogLevel Log::Level() {
    return State().level;
}

void Log::AddSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetConsoleMuted(bool muted) {
    if (muted) {
        // A count, not a flag, so that captures can overlap: with two alive, ending one leaves 1
        // and the console stays silent.
        ++State().muteCount;
    } else {
        --State().muteCount;
    }
}

LogCapture::LogCapture() {
    Log::SetConsoleMuted(true);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    // Waits on the log's mutex for a Write in progress, so no message reaches this capture
    // afterwards.
    Log::RemoveSink(this);
    Log::SetConsoleMuted(false);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    // A copy, because other threads may append once the lock is released.
    return _entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const LogEntry& entry) { return entry.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
