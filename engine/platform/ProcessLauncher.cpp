#include "engine/platform/ProcessLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

void CloseQuietly(int descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

[[noreturn]] void ReportAndExit(int reportPipe, int number) {
    [[maybe_unused]] auto written = ::write(reportPipe, &number, sizeof number);
    ::_exit(127);
}

/// Runs in the grandchild: only calls that are safe after fork in a threaded process.
[[noreturn]] void ExecProgram(char* const* arguments, int devNull, int reportPipe) {
    ::setsid();
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
    }
    ::execvp(arguments[0], arguments);
    ReportAndExit(reportPipe, errno);
}

}  // namespace

bool ProcessLauncher::StartDetached(std::span<const std::string> argv, std::string& error) {
    if (argv.empty() || argv.front().empty()) {
        error = "no program to start";
        return false;
    }
    // Everything the children need is built before fork: they may not allocate.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const auto& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    // The grandchild writes its exec error here; a successful exec closes the pipe instead.
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // The middle process exits at once so that the program is adopted and never becomes our zombie.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ExecProgram(arguments.data(), devNull, report[1]);
        }
        if (grandchild < 0) {
            ReportAndExit(report[1], errno);
        }
        ::_exit(0);
    }
    int forkError = errno;
    CloseQuietly(report[1]);
    CloseQuietly(devNull);
    if (child < 0) {
        CloseQuietly(report[0]);
        error = std::strerror(forkError);
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    CloseQuietly(report[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        error = std::strerror(execError);
        return false;
    }
    return true;
}

}  // namespace engine
