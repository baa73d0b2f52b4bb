/*
 * Checks which addresses UrlOpener hands to xdg-open and which it refuses before any launch. The
 * fixture replaces the launcher with a function that records each argument vector and returns a
 * result the test chooses, so no browser starts. Refusals and launch failures both return false
 * and log an error; a success logs nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

class UrlOpenerTest : public testing::Test {
protected:
    std::vector<std::vector<std::string>> _launched;
    bool _launchSucceeds = true;
    // The function reads _launchSucceeds at the time of the call, so a test can switch it after
    // the opener has been built. Like the real launcher, it fills the error only on failure.
    UrlOpener _opener{[this](const std::vector<std::string>& argv, std::string& error) {
        _launched.push_back(argv);
        if (!_launchSucceeds) {
            error = "No such file or directory";
        }
        return _launchSucceeds;
    }};
};

TEST_F(UrlOpenerTest, WebAddressesGoToXdgOpenAsOneArgument) {
    for (const char* url :
         {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c&d=e#f",
          "Http://host:8080/path;x=$(reboot)|`id`", "https://例子.测试/隐私",
          "https://user@example.org:8443/", "http://[::1]:8080/"}) {
        LogCapture capture;
        // The record is shared by all rounds of the loop, so it is emptied to let each address be
        // checked as exactly one launch.
        _launched.clear();
        EXPECT_TRUE(_opener.OpenUrl(url)) << url;
        ASSERT_EQ(_launched.size(), 1u) << url;
        EXPECT_EQ(_launched[0], (std::vector<std::string>{"xdg-open", url}));
        EXPECT_TRUE(capture.Entries().empty()) << url;
    }
}

TEST_F(UrlOpenerTest, AnythingElseIsRefusedWithoutLaunching) {
    using namespace std::string_view_literals;
    // The string views keep the embedded zero byte, so the text after it is judged too. The last
    // entries are malformed UTF-8: a stray byte, an overlong form, a surrogate and a sequence cut
    // short.
    for (auto url :
         {"file:///etc/passwd"sv, "javascript:alert(1)"sv, "ftp://example.org"sv, "example.org"sv, "--help"sv,
          ""sv, "https://"sv, "http:///path"sv, "https://?q"sv, "https://exa mple.org"sv,
          "https://example.org/\n[error] forged"sv, "https://example.org/\tx"sv, "https://example.org/\x7f"sv,
          "https://example.org/\0x"sv, " https://example.org"sv, "httpx://example.org"sv,
          // no host once user and port are set apart
          "http://@"sv, "http://user@/x"sv, "https://user:pw@:443/"sv, "http://:8080"sv, "http://[]/"sv,
          // direction overrides, other spaces, invisible characters, invalid UTF-8
          "https://example.org/\u202Egnp.exe"sv, "https://exa\u2066mple.org"sv, "https://example\u3000.org"sv,
          "https://example.org\u00A0/x"sv, "https://ex\u200Bample.org"sv, "https://example.org/\xC2\x85"sv,
          "https://example.org/\xff"sv, "https://example.org/\xC0\xAF"sv,
          "https://example.org/\xED\xA0\x80"sv, "https://example.org/\xE4\xBD"sv}) {
        LogCapture capture;
        EXPECT_FALSE(_opener.OpenUrl(url)) << url;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << url;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Refused to open")) << url;
        // The refused address may be quoted in the log, so the entry itself must not carry the raw
        // line break or direction override that it reports.
        for (const auto& entry : capture.Entries()) {
            EXPECT_EQ(entry.text.find('\n'), std::string::npos) << "a control character reached the log";
            EXPECT_EQ(entry.text.find("\u202E"), std::string::npos) << "a direction override reached the log";
        }
    }
    // Nothing clears the record in this test, so one check here covers every address above.
    EXPECT_TRUE(_launched.empty());

    // The prefix adds 20 characters to kMaxUrlLength, so the address is over the limit while being
    // otherwise well formed.
    std::string tooLong = "https://example.org/" + std::string(UrlOpener::kMaxUrlLength, 'a');
    LogCapture capture;
    EXPECT_FALSE(_opener.OpenUrl(tooLong));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "too long"));
    EXPECT_TRUE(_launched.empty());
}

TEST_F(UrlOpenerTest, LauncherFailureIsReportedAsFailure) {
    _launchSucceeds = false;
    LogCapture capture;
    EXPECT_FALSE(_opener.OpenUrl("https://example.org"));
    EXPECT_EQ(_launched.size(), 1u);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "Cannot open \"https://example.org\": xdg-open did not start (No such file"));
}

}  // namespace
}  // namespace engine
