/*
 * Writes whole files into a fresh temporary folder and reads the bytes back, to pin down that a
 * write either replaces its target completely or leaves what was there. A failed write answers
 * false and logs an error that carries the path, and it leaves no ".tmp" neighbour behind. A read
 * that finds no content gives an empty optional.
 */
#include "platform/util/AtomicFile.h"

#include "platform/util/EngineLog.h"
#include "tests/platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ServicesAtomicFileTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
};

TEST_F(ServicesAtomicFileTest, WritesBinaryBytesIntoNewFoldersAndReplacesTheOldContent) {
    const fs::path target = folder.Path() / "a" / "b" / "data.bin";
    // The s suffix keeps all 15 bytes; built from a plain char pointer the string would end at the
    // NUL after "first". The "\r\n" would show a newline translation on either side.
    const std::string bytes = "first\0second\r\n\xff"s;

    ASSERT_TRUE(WriteFileAtomically(target, bytes));
    EXPECT_EQ(ReadWholeFile(target), bytes);

    // Shorter than the 15 bytes before it, so an overwrite that did not truncate would leave a
    // visible tail.
    ASSERT_TRUE(WriteFileAtomically(target, "short"));
    EXPECT_EQ(ReadWholeFile(target), "short");

    ASSERT_TRUE(WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadWholeFile(target), "");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(ServicesAtomicFileTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A directory cannot be replaced by a file: the write succeeds, the rename fails.
    const fs::path target = folder.Path() / "settings.json";
    fs::create_directories(target / "inside");

    LogCapture log;
    EXPECT_FALSE(WriteFileAtomically(target, "new"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, target.string()));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(ServicesAtomicFileTest, RefusesPathsItCannotWriteWithAnErrorNamingThem) {
    const fs::path blocker = folder.Path() / "blocker";
    ASSERT_TRUE(WriteFileAtomically(blocker, "a file where a folder should be"));

    // In turn: a parent that is a regular file, a path ending in a separator and so without a file
    // name, and the empty path.
    const fs::path cases[] = {blocker / "child.json", folder.Path() / "missing" / "", fs::path()};
    for (const fs::path& target : cases) {
        SCOPED_TRACE(target.string());
        LogCapture log;
        EXPECT_FALSE(WriteFileAtomically(target, "x"));
        // The quotes give the empty path something to match: the log must contain ''.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'" + target.string() + "'"));
    }
    EXPECT_EQ(ReadWholeFile(blocker), "a file where a folder should be");
}

TEST_F(ServicesAtomicFileTest, ReadGivesNothingForMissingFilesAndFolders) {
    // An empty file reads as "" in the first test, so nullopt keeps "absent" apart from "empty".
    EXPECT_EQ(ReadWholeFile(folder.Path() / "missing.txt"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.Path()), std::nullopt);
    EXPECT_EQ(ReadWholeFile("/proc/self/mem"), std::nullopt) << "a read that fails (EIO) is no content, not an exception";
}

}  // namespace
}  // namespace platform
