#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace spdlog {
class logger;
}

namespace engine {

/// Copies every log line into "marblemob.log" in a folder, rotating: each start of the game moves the
/// previous runs' logs up ("marblemob.1.log" ...), a log that outgrows `maxBytes` rotates too, and
/// only `keptFiles` old logs stay. Registered with the log while alive.
class FileLog final : public LogSink {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr std::size_t kKeptFiles = 3;

    /// Null, after an error line, when the file cannot be opened; the game then logs to the terminal only.
    [[nodiscard]] static std::unique_ptr<FileLog> Open(const std::filesystem::path& folder,
                                                       std::size_t maxBytes = kMaxBytes,
                                                       std::size_t keptFiles = kKeptFiles);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    FileLog(std::shared_ptr<spdlog::logger> logger, std::filesystem::path file);

    std::shared_ptr<spdlog::logger> _logger;
    std::filesystem::path _file;
};

}  // namespace engine
