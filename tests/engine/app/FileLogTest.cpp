/*
 * Opens FileLog on a temporary folder, logs through the global Log functions and reads back the
 * files left on disk. A run lasts as long as the object Open returns, so scopes decide when one
 * ends.
 */
#include "engine/app/FileLog.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileLog, EachRunStartsAFileAndOnlyTheNewestRunsAreKept) {
    test::TempFolder temp;
    LogCapture quiet;
    // The log object dies at the end of each pass, before the next Open. With two older files
    // kept, run 4 is in the main file, runs 3 and 2 are in the numbered ones, and run 1 is gone.
    for (int run = 1; run <= 4; ++run) {
        auto log = FileLog::Open(temp.Path(), FileLog::kMaxBytes, 2);
        ASSERT_NE(log, nullptr);
        Log::Warning("run {}", run);
    }
    EXPECT_NE(ReadAll(temp / "marblemob.log").find("[warning] run 4"), std::string::npos);
    EXPECT_NE(ReadAll(temp / "marblemob.1.log").find("run 3"), std::string::npos);
    EXPECT_NE(ReadAll(temp / "marblemob.2.log").find("run 2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(temp / "marblemob.3.log"));
}

TEST(FileLog, ALongRunRotatesBySize) {
    test::TempFolder temp;
    LogCapture quiet;
    {
        auto log = FileLog::Open(temp.Path(), 4096, 1);
        ASSERT_NE(log, nullptr);
        // At 46 or more characters a line this writes over 9200 bytes, more than twice the limit.
        for (int line = 0; line < 200; ++line) {
            Log::Info("a line long enough to fill the file quickly: {}", line);
        }
    }
    EXPECT_LE(std::filesystem::file_size(temp / "marblemob.log"), 4096u);
    EXPECT_TRUE(std::filesystem::exists(temp / "marblemob.1.log"));
    EXPECT_NE(ReadAll(temp / "marblemob.log").find(": 199"), std::string::npos);
}

TEST(FileLog, AFolderItCannotWriteIsReportedAndTheGameGoesOn) {
    test::TempFolder temp;
    // A plain file sits where the folder should be, so no log can be created inside it.
    std::ofstream(temp / "blocker") << "";
    LogCapture capture;
    EXPECT_EQ(FileLog::Open(temp / "blocker"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot write the log file"));
}

}  // namespace
}  // namespace engine
