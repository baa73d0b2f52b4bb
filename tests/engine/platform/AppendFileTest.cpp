/*
 * Checks that AppendFile creates a missing file, adds to the end of an existing one, and refuses
 * links, FIFOs and folders with an error text. The tests use real file system objects in a
 * temporary folder and read the content back to see that nothing was written through a link.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "engine/platform/AppendFile.h"

namespace engine {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AppendFile, CreatesOrAppendsToARegularFile) {
    test::TempFolder temp;
    std::string error;
    {
        auto file = AppendFile::Open(temp / "log.jsonl", error);
        ASSERT_TRUE(file) << error;
        EXPECT_TRUE(file->Append("one\n", error)) << error;
    }
    // The first handle has gone out of scope, so this opens a file that already holds a line and
    // must keep it.
    auto again = AppendFile::Open(temp / "log.jsonl", error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->Append("two\n", error)) << error;
    EXPECT_EQ(Read(temp / "log.jsonl"), "one\ntwo\n");
}

TEST(AppendFile, RefusesWhatIsNotARegularFileWithoutWaitingOrWritingThroughIt) {
    test::TempFolder temp;
    std::ofstream(temp / "target") << "kept";
    std::filesystem::create_symlink(temp / "target", temp / "link");
    std::filesystem::create_symlink(temp / "missing", temp / "dangling");
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(temp / "folder");
    // The FIFO has no reader here. A plain blocking open for writing would wait for one and hang
    // the test.
    for (const char* name : {"link", "dangling", "fifo", "folder"}) {
        // Fresh for each name, so a text left by the case before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(AppendFile::Open(temp / name, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_EQ(Read(temp / "target"), "kept");
    EXPECT_FALSE(std::filesystem::exists(temp / "missing")) << "a dangling link must not create its target";

    // A FIFO with a reader opens without blocking, and is still refused.
    const int reader = ::open((temp / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_FALSE(AppendFile::Open(temp / "fifo", error));
    // The exact text shows that the type of the file was the reason, not a failed open.
    EXPECT_EQ(error, "it is not a regular file");
    ::close(reader);
}

}  // namespace
}  // namespace engine
