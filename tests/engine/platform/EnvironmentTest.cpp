/*
 * Checks that an Environment built from a map answers from that map alone, while Process() follows
 * changes to the real variables and an absent name reads as empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Environment.h"

namespace engine {

TEST(Environment, FixedSetHidesTheProcessEnvironment) {
    ::setenv("MARBLEMOB_ENV_PROBE", "from-process", 1);
    auto fixed = Environment::FromMap({{"ONLY", "this"}});
    EXPECT_EQ(fixed.Get("ONLY"), "this");
    EXPECT_EQ(fixed.Get("MARBLEMOB_ENV_PROBE"), "");
    EXPECT_EQ(Environment::Process().Get("MARBLEMOB_ENV_PROBE"), "from-process");
    ::unsetenv("MARBLEMOB_ENV_PROBE");
    EXPECT_EQ(Environment::Process().Get("MARBLEMOB_ENV_PROBE"), "");
}

}  // namespace engine
