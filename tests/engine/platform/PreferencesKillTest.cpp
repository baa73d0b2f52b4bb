#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

/// Child process: writes values until it is killed, reporting each write that returned through `report`.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, const std::string& prefix, int report) {
    Preferences prefs(file);
    for (int i = 0;; ++i) {
        bool saved = prefs.SetInt(prefix + std::to_string(i), i) &&
                     prefs.SetString(prefix + "text" + std::to_string(i), std::to_string(i * 7)) &&
                     prefs.SetInt(prefix + "counter", i);
        if (!saved || ::write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            ::_exit(2);
        }
    }
}

/// Reads reports until `wanted` have come (or the pipe closes); returns the last one, or -1.
int ReadReports(int pipe, int wanted, int last) {
    for (int got = 0; wanted < 0 || got < wanted; ++got) {
        int value = 0;
        ssize_t size = 0;
        do {
            size = ::read(pipe, &value, sizeof value);
        } while (size < 0 && errno == EINTR);
        if (size != static_cast<ssize_t>(sizeof value)) {
            break;
        }
        last = value;
    }
    return last;
}

// Each round kills a writer at a different point of its loop; the values it reported must all be there,
// together with those of the rounds before.
TEST(PreferencesKill, EveryWriteThatReturnedSurvivesSigkill) {
    test::TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    std::vector<std::pair<std::string, int>> rounds;

    for (int wanted : {1, 40, 173}) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::string prefix = "round" + std::to_string(rounds.size()) + "_";
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            WriteUntilKilled(file, prefix, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        int last = ReadReports(pipeEnds[0], wanted, -1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        last = ReadReports(pipeEnds[0], -1, last);  // writes that returned before the kill landed
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
        ASSERT_GE(last, wanted - 1);
        rounds.emplace_back(prefix, last);
    }

    LogCapture capture;
    Preferences prefs(file);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_TRUE(capture.Entries().empty());
    for (const auto& [prefix, last] : rounds) {
        for (int i = 0; i <= last; ++i) {
            ASSERT_EQ(prefs.GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
            ASSERT_EQ(prefs.GetString(prefix + "text" + std::to_string(i)), std::to_string(i * 7))
                << prefix << i;
        }
        // The kill may land after a write that had not been reported yet, never before a reported one.
        EXPECT_GE(prefs.GetInt(prefix + "counter", -1), last) << prefix;
    }
}

}  // namespace
}  // namespace engine
