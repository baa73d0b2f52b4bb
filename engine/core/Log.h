#pragma once

#include <fmt/format.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4, Off = 5 };

/// "debug", "info", "warning", "error", "exception", "off"; none for any other text.
[[nodiscard]] std::optional<LogLevel> ParseLogLevel(std::string_view text);
[[nodiscard]] std::string_view LogLevelName(LogLevel level);

/// `text` as it may stand inside a log line: control characters become "\xNN" (a newline in a file
/// name must not forge a line of its own), and more than `maxBytes` bytes end in "...".
[[nodiscard]] std::string Printable(std::string_view text, std::size_t maxBytes = 200);

/// Receives every line at or above the log's level. Called on the thread that logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// The process-wide log. Lines go to standard error unless a capture is active.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Exception(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Exception, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Lines below this level are dropped before any sink sees them. Default: Info.
    static void SetLevel(LogLevel level);
    [[nodiscard]] static LogLevel Level();

    /// The sink is not owned and must be removed before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    /// While muted, standard error receives nothing; other sinks still do.
    static void SetConsoleMuted(bool muted);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

/// Records every line while alive and keeps them off the console: tests assert on it.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    /// True when some line at `level` contains `fragment`.
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
