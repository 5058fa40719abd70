/*
 * Exercises the file helpers on real file system objects: regular files, links, a FIFO, devices
 * and /proc entries. Reads are given a byte limit and report text or an error; writes signal
 * failure by a negative number or false and fill in an error string. Most files are built in a
 * temporary folder, and errors are searched for key words rather than compared whole. The device
 * and /proc paths tie the tests to Linux.
 */
#include "platform/io/Files.h"

#include "tests/platform/app/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(Files, OnlyRegularFilesWithinTheBoundAreRead) {
    TempDir dir;
    WriteFile(dir / "small", "hello");
    // The limit used below is 64 bytes, so this file just fits and the next is one byte too long.
    WriteFile(dir / "exact", std::string(64, 'x'));
    WriteFile(dir / "over", std::string(65, 'x'));
    fs::create_symlink(dir / "small", dir / "link");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Links to regular files are accepted, so the kind of file has to be judged by what the link
    // leads to.
    fs::create_symlink("/dev/zero", dir / "zero");

    struct Case {
        fs::path file;
        bool ok;
        std::string textOrError;
    };
    const Case cases[] = {
        {dir / "small", true, "hello"},
        {dir / "exact", true, std::string(64, 'x')},
        {dir / "link", true, "hello"},
        {dir / "over", false, "larger than 64 bytes"},
        {dir / "folder", false, "folder"},
        // Neither blocks nor reads for ever.
        {dir / "fifo", false, "not a regular file"},
        {dir / "zero", false, "not a regular file"},
        {"/dev/zero", false, "not a regular file"},
        {dir / "missing", false, "No such file"},
    };
    for (const Case& c : cases) {
        // Names the file when a check fails, as all cases share the same lines.
        SCOPED_TRACE(c.file.string());
        const Files::Text read = Files::ReadRegular(c.file, 64);
        EXPECT_EQ(read.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(read.text, c.textOrError);
        } else {
            EXPECT_TRUE(read.text.empty());
            EXPECT_NE(read.error.find(c.textOrError), std::string::npos) << read.error;
        }
        // A caller can tell an absent file from one that is there but refused.
        EXPECT_EQ(read.missing, c.file == dir / "missing");
    }
}

TEST(Files, AFileWithoutAKnownSizeIsStillBounded) {
    // /proc files report a size of 0 whatever they hold.
    const Files::Text read = Files::ReadRegular("/proc/self/status", 16);
    // The status text is longer than 16 bytes, so the limit has to act on the bytes actually read,
    // not on the reported size.
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("larger than 16 bytes"), std::string::npos) << read.error;
    EXPECT_TRUE(Files::ReadRegular("/proc/self/status", 1 << 20).ok);
}

TEST(Files, WritingWithoutFollowingLinksLeavesTheirTargetsUntouched) {
    TempDir dir;
    WriteFile(dir / "target", "precious");
    fs::create_symlink(dir / "target", dir / "link");
    // Both modes that accept an existing file have to refuse the link and name it as the reason.
    for (Files::Mode mode : {Files::Mode::Replace, Files::Mode::Append}) {
        std::string error;
        EXPECT_LT(Files::OpenForWriting(dir / "link", mode, Files::Links::DoNotFollow, &error), 0);
        EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    }
    // CreateNew refuses a taken name of any kind, so the wording is not checked for a link.
    std::string taken;
    EXPECT_LT(Files::OpenForWriting(dir / "link", Files::Mode::CreateNew, Files::Links::DoNotFollow, &taken),
              0);
    std::string error;
    EXPECT_FALSE(Files::WriteWhole(dir / "link", "overwritten", Files::Links::DoNotFollow, &error));
    // Had the replacing open or the whole write gone through the link, this text would be lost.
    EXPECT_EQ(ReadFile(dir / "target"), "precious");

    // A regular file is replaced, and a new file refuses a name that is taken.
    EXPECT_TRUE(Files::WriteWhole(dir / "target", "new", Files::Links::DoNotFollow, &error)) << error;
    EXPECT_EQ(ReadFile(dir / "target"), "new");
    EXPECT_LT(
        Files::OpenForWriting(dir / "target", Files::Mode::CreateNew, Files::Links::DoNotFollow, &error), 0);
    EXPECT_EQ(ReadFile(dir / "target"), "new");
    EXPECT_TRUE(Files::WriteWhole(dir / "link", "through", Files::Links::Follow, &error)) << error;
    EXPECT_EQ(ReadFile(dir / "target"), "through");
}

TEST(Files, AWriteThatCannotBeStoredGivesTheSystemsReason) {
    std::string error;
    // /dev/full can be opened but fails every write for lack of space, so this error comes from
    // after the open.
    EXPECT_FALSE(Files::WriteWhole("/dev/full", "x", Files::Links::Follow, &error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    // Here the open itself fails, because the folder does not exist.
    EXPECT_FALSE(Files::WriteWhole("/nonexistent-folder/file", "x", Files::Links::Follow, &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

} // namespace
