/*
 * Checks how command-line arguments turn into an Options value, an optional exit status and text
 * on two streams. Each test passes its arguments to one helper, which runs the parser on local
 * string streams and hands back what it produced. An empty status marks accepted arguments, 2
 * marks bad ones and 0 a request for help.
 */
#include "apps/marblemob/Options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace marblemob {
namespace {

struct Parsed {
    std::optional<int> status;
    Options options;
    std::string out;
    std::string err;
};

// Takes the list by value so it can put the program name in front, where argv[0] stands:
// {"--help"} is parsed as {"marblemob", "--help"}.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "marblemob");
    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    parsed.status = ParseOptions(args, parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(Options, ReadsEveryOption) {
    auto parsed = Parse(
        {"--headless", "--frames", "200", "--data-dir", "/tmp/x", "--seed", "7", "--log-level", "warning"});
    EXPECT_FALSE(parsed.status.has_value());
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 200);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_EQ(parsed.options.logLevel, "warning");
}

TEST(Options, ReadsTheLongPlayOptions) {
    auto parsed = Parse({"--headless", "--autoplay", "mixed", "--levels", "10000", "--report-memory", "100"});
    EXPECT_FALSE(parsed.status.has_value()) << parsed.err;
    EXPECT_EQ(parsed.options.autoplay, "mixed");
    EXPECT_EQ(parsed.options.levels, 10000);
    EXPECT_EQ(parsed.options.reportMemory, 100);
}

TEST(Options, DefaultsWithNoArguments) {
    auto parsed = Parse({});
    EXPECT_FALSE(parsed.status.has_value());
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 0);
}

TEST(Options, BadArgumentsPrintTheUsageAndGiveTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "abc"},
        {"--frames", "-5"},
        {"--seed", "x"},
        {"--log-level", "loud"},
        {"stray"},
        {"--frames", "99999999999999999999"},
        {"--data-dir", ""},
        {"--data-dir="},
        {"--autoplay", "all"},
        {"--report-memory", "0"},
        {"--levels", "0"},
    };
    // args.front() labels a failure with the option only, so the three "--frames" cases with a bad
    // value share one label.
    for (const auto& args : cases) {
        auto parsed = Parse(args);
        // Must be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(parsed.status.has_value()) << args.front();
        EXPECT_EQ(*parsed.status, 2) << args.front();
        EXPECT_NE(parsed.err.find("Usage: marblemob"), std::string::npos) << args.front();
        EXPECT_TRUE(parsed.out.empty());
    }
}

TEST(Options, HelpPrintsTheUsageAndGivesZero) {
    auto parsed = Parse({"--help"});
    ASSERT_TRUE(parsed.status.has_value());
    EXPECT_EQ(*parsed.status, 0);
    // Requested help goes to the out stream, while the usage after a bad argument goes to err and
    // leaves out empty.
    EXPECT_NE(parsed.out.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace marblemob
