/*
 * Drives StreamingAssets against a small temporary tree: a root folder with readable files and a
 * secret file beside it. A request only queues its answer; the completion runs when the test pumps
 * the shared MainThreadQueue, which stands for the next frame. RequestAndWait wraps that cycle for
 * single requests, while the tests on order and lifetime call Request and RunPending themselves.
 * The cases cover exact content, failures that only the result reports, and refused paths, which
 * are logged as well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/StreamingAssets.h"

namespace engine {
namespace {

class StreamingAssetsTest : public testing::Test {
protected:
    StreamingAssetsTest() {
        std::filesystem::create_directories(_temp / "root/Config");
        // The length of 10 counts four raw bytes and the six of " table". Without it the string
        // would end at the zero byte, after one character.
        Write("root/Config/BasicConfig.bytes", std::string("\x01\x00\xff\x7f table", 10));
        // The name starts with two dots but is not a parent reference, so a check on the bare
        // prefix ".." would wrongly refuse it.
        Write("root/..hidden", "dots in a name");
        Write("secret.txt", "outside the root");
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(_temp / name, std::ios::binary) << bytes;
    }

    /// Requests `path` and runs frames until the answer comes; fails if it came inside Request.
    FileRequestResult RequestAndWait(std::string_view path) {
        std::optional<FileRequestResult> result;
        // The completion writes to a local by reference, so the queue has to run before this
        // method returns.
        _assets.Request(path, [&](const FileRequestResult& answer) { result = answer; });
        EXPECT_FALSE(result.has_value()) << "completed inside Request";
        _queue.RunPending();
        EXPECT_TRUE(result.has_value()) << "no completion in the next frame";
        // After a failed expectation the caller still gets a result, with the error "none",
        // instead of a read of an empty optional.
        return result.value_or(FileRequestResult{.bytes = {}, .error = "none"});
    }

    static std::string Text(const FileRequestResult& result) {
        return {result.bytes.begin(), result.bytes.end()};
    }

    test::TempFolder _temp;
    MainThreadQueue _queue;
    StreamingAssets _assets{_temp / "root", _queue};
};

TEST_F(StreamingAssetsTest, DeliversTheExactBytesInALaterFrame) {
    auto result = RequestAndWait("Config/BasicConfig.bytes");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(Text(result), std::string("\x01\x00\xff\x7f table", 10));

    // A "." component and a doubled slash still resolve below the root, so neither is grounds for
    // refusal.
    for (const char* allowed : {"..hidden", "./Config/BasicConfig.bytes", "Config//BasicConfig.bytes"}) {
        EXPECT_TRUE(RequestAndWait(allowed).Ok()) << allowed;
    }
}

TEST_F(StreamingAssetsTest, EmptyFileIsAnEmptySuccess) {
    Write("root/Config/Empty.bytes", "");
    auto result = RequestAndWait("Config/Empty.bytes");
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.bytes.empty());
}

TEST_F(StreamingAssetsTest, RequestsCompleteInTheOrderTheyWereMade) {
    Write("root/Config/VendingMachine.bytes", "second");
    std::vector<std::string> order;
    // The missing file sits between two readable ones to show that a failure keeps its place in
    // the order and does not hold up the request after it.
    _assets.Request("Config/BasicConfig.bytes", [&](const auto&) { order.push_back("basic"); });
    _assets.Request("Missing.bytes", [&](const auto&) { order.push_back("missing"); });
    _assets.Request("Config/VendingMachine.bytes",
                    [&](const auto& result) { order.push_back(Text(result)); });
    EXPECT_TRUE(order.empty());
    _queue.RunPending();
    EXPECT_EQ(order, (std::vector<std::string>{"basic", "missing", "second"}));
}

TEST_F(StreamingAssetsTest, MissingOrUnreadableFileGivesAnErrorNamingIt) {
    LogCapture capture;
    auto missing = RequestAndWait("Config/Missing.bytes");
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.bytes.empty());
    EXPECT_NE(missing.error.find((_temp / "root/Config/Missing.bytes").string()), std::string::npos)
        << missing.error;
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;

    auto folder = RequestAndWait("Config");
    EXPECT_FALSE(folder.Ok());
    EXPECT_NE(folder.error.find("not a regular file"), std::string::npos) << folder.error;

    // Opening a FIFO for reading normally blocks until a writer appears. The file type therefore
    // has to be settled without a blocking open, or this test would hang.
    ASSERT_EQ(::mkfifo((_temp / "root/pipe").c_str(), 0600), 0);
    auto pipe = RequestAndWait("pipe");  // must not wait for a writer
    EXPECT_NE(pipe.error.find("not a regular file"), std::string::npos) << pipe.error;

    EXPECT_TRUE(capture.Entries().empty()) << "read failures are the caller's to report";
}

TEST_F(StreamingAssetsTest, PathsThatLeaveTheRootAreRefused) {
    using namespace std::string_view_literals;
    // The sv literals carry their length, so the path with an embedded zero byte arrives whole
    // rather than cut to "Config/". "Config/.." never climbs above the root but resolves to the
    // root itself, which is refused too.
    for (auto path : {"../secret.txt"sv, "Config/../../secret.txt"sv, ".."sv, "Config/.."sv,
                      "/etc/hostname"sv, ""sv, "Config/\0x"sv}) {
        LogCapture capture;
        auto result = RequestAndWait(path);
        EXPECT_FALSE(result.Ok()) << path;
        EXPECT_TRUE(result.bytes.empty()) << path;
        EXPECT_NE(result.error.find("Refused to read"), std::string::npos) << result.error;
        // A refusal is logged exactly once in addition to the error in the result, unlike a plain
        // read failure, which logs nothing.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << path;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Refused to read")) << path;
    }
}

TEST_F(StreamingAssetsTest, LinksAreFollowedOnlyWhileTheyStayInsideTheRoot) {
    // A relative link target counts from the link's own folder: from root/Config, two steps up
    // reach the temporary folder that holds secret.txt.
    std::filesystem::create_symlink("../../secret.txt", _temp / "root/Config/Escape.bytes");
    // This link is a folder in the middle of the path, so checking only the last component would
    // miss the escape.
    std::filesystem::create_directory_symlink(_temp.Path(), _temp / "root/Up");
    std::filesystem::create_symlink("BasicConfig.bytes", _temp / "root/Config/Alias.bytes");
    for (const char* path : {"Config/Escape.bytes", "Up/secret.txt"}) {
        auto result = RequestAndWait(path);
        EXPECT_FALSE(result.Ok()) << path;
        EXPECT_TRUE(result.bytes.empty()) << path;
        EXPECT_NE(result.error.find("outside the streaming assets"), std::string::npos) << result.error;
    }
    auto alias = RequestAndWait("Config/Alias.bytes");
    ASSERT_TRUE(alias.Ok()) << alias.error;
    EXPECT_EQ(Text(alias), std::string("\x01\x00\xff\x7f table", 10));
}

TEST_F(StreamingAssetsTest, ARefusedNameCannotForgeALogLine) {
    LogCapture capture;
    // The line break would start a second, forged log entry if it were copied raw. It has to
    // appear as the four characters \x0A, both in the log and in the returned error.
    auto result = RequestAndWait("../x\nERROR forged");
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Entries()[0].text.find('\n'), std::string::npos) << capture.Entries()[0].text;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "../x\\x0AERROR forged"));
}

TEST_F(StreamingAssetsTest, FileLocationsBelowTheRootAreReadAndOthersRefused) {
    const std::string root = _assets.RootLocation();
    ASSERT_TRUE(root.starts_with("file:///")) << root;
    auto read = RequestAndWait(root + "Config/BasicConfig.bytes");
    EXPECT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.bytes.size(), 10u);

    const std::string outside = "file://" + std::filesystem::absolute(_temp / "secret.txt").generic_string();
    // The three refusals are a location beside the root, one that starts with the root but climbs
    // out of it, and the root itself, which names no file.
    for (const std::string& location : {outside, root + "../secret.txt", root}) {
        LogCapture capture;
        auto refused = RequestAndWait(location);
        EXPECT_FALSE(refused.Ok()) << location;
        EXPECT_NE(refused.error.find("Refused to read"), std::string::npos) << refused.error;
    }
}

TEST_F(StreamingAssetsTest, RequestOutlivesTheObjectThatMadeIt) {
    std::optional<FileRequestResult> result;
    {
        // The request is still queued when this object is destroyed, so the pending work must not
        // refer back to it. The queue and the result outlive the block.
        StreamingAssets shortLived(_temp / "root", _queue);
        shortLived.Request("Config/BasicConfig.bytes",
                           [&](const FileRequestResult& answer) { result = answer; });
    }
    _queue.RunPending();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Ok());
}

}  // namespace
}  // namespace engine
