/*
 * Feeds the engine's log into a rotating spdlog file: `Open` builds the logger and registers the
 * new object with `Log`, `Write` passes lines on to the file, and the destructor unregisters it.
 */
#include "engine/app/FileLog.h"

#include "engine/core/SpdlogLevel.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<FileLog> FileLog::Open(const std::filesystem::path& folder, std::size_t maxBytes,
                                       std::size_t keptFiles) {
    const auto file = folder / "marblemob.log";
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keptFiles,
                                                                           /*rotate_on_open=*/true);
        auto logger = std::make_shared<spdlog::logger>("marblemob-file", std::move(sink));
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        logger->set_level(spdlog::level::trace);
        // Trace is the lowest level, so every line is flushed as it is written and the last ones
        // before a crash are not left in a buffer.
        logger->flush_on(spdlog::level::trace);
        std::unique_ptr<FileLog> log(new FileLog(std::move(logger), file));
        // Registered last: if spdlog throws above, the log has no pointer to remove.
        Log::AddSink(log.get());
        return log;
    } catch (const spdlog::spdlog_ex& error) {
        Log::Error("Cannot write the log file \"{}\": {}", file.string(), error.what());
        return nullptr;
    }
}

FileLog::FileLog(std::shared_ptr<spdlog::logger> logger, std::filesystem::path file)
    : _logger(std::move(logger)), _file(std::move(file)) {
}

FileLog::~FileLog() {
    Log::RemoveSink(this);
}

void FileLog::Write(LogLevel level, std::string_view text) {
    // The text goes in as an argument, so braces inside it are not read as format fields.
    _logger->log(ToSpdlogLevel(level), "{}", text);
}

}  // namespace engine
