#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace game {

/// Where the local analytics services deliver: one JSON line per event,
/// {"service":...,"event":...,"fields":{...},"time":<milliseconds since 1970 UTC>}, appended to
/// "analytics.jsonl" in the report folder and flushed at once. A file that would outgrow
/// `kMaxBytes` moves to "analytics.1.jsonl" (replacing the one there) and a new one begins, so the
/// records of a long play take at most twice that on disk. Process-wide; main thread only.
class AnalyticsReportFile {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kPreviousFileName = "analytics.1.jsonl";
    /// About 700 levels of records.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{1} << 20;

    AnalyticsReportFile() = delete;

    /// The user's data folder (it must exist). Until this is called, events are dropped (one warning).
    /// `maxBytes` is for tests.
    static void SetReportFolder(const std::filesystem::path& folder, std::uintmax_t maxBytes = kMaxBytes);
    /// The report file, or empty before SetReportFolder.
    [[nodiscard]] static const std::filesystem::path& FilePath();
    /// Appends one line; a write failure is reported once per file and the event is lost.
    static void Append(std::string_view service, std::string_view event, nlohmann::ordered_json fields);
    /// While off, events (analytics and ad records alike) are dropped without a word. On by default.
    static void SetRecording(bool recording);
    [[nodiscard]] static bool Recording();
    /// Forgets the folder; for tests.
    static void ResetForTests();
};

}  // namespace game
