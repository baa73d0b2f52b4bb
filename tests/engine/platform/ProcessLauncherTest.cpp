/*
 * Starts real programs through ProcessLauncher::StartDetached and checks both outcomes: the
 * arguments reach the program as they stand, or the call returns false with the reason in the
 * error string. A successful start gives the tests nothing to wait on, so they poll for the file
 * that touch creates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/ProcessLauncher.h"

namespace engine {
namespace {

bool AppearsWithin(const std::filesystem::path& file, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(ProcessLauncher, StartsTheProgramWithItsArgumentsUntouchedByAShell) {
    test::TempFolder temp;
    // The name holds a separator, two command substitutions and a glob. A shell would split or
    // expand it, and the pwned file could then appear.
    const auto literal = temp / "a;b $(touch pwned) `id` *";
    std::vector<std::string> argv{"touch", literal.string()};
    std::string error;

    ASSERT_TRUE(ProcessLauncher::StartDetached(argv, error)) << error;
    ASSERT_TRUE(AppearsWithin(literal, std::chrono::seconds(10)));
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ProcessLauncher, ProgramThatCannotStartIsAFailureWithItsReason) {
    std::string error;
    std::vector<std::string> missing{"marblemob-no-such-program", "x"};
    EXPECT_FALSE(ProcessLauncher::StartDetached(missing, error));
    EXPECT_EQ(error, "No such file or directory");

    error.clear();
    EXPECT_FALSE(ProcessLauncher::StartDetached({}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
