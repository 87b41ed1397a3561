/*
 * Pins down the file helper in two halves. The text functions run on tables of inputs without
 * touching the disk, and the file functions work on a real folder that the fixture creates for
 * each test and removes afterwards. The last test sets out which calls accept a missing path and
 * which throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "bundles/FileHelper.h"

namespace bundles::testing {
namespace {

namespace fs = std::filesystem;

// Only the last extension goes: "pack.v2.json" with ".bak" gives "pack.v2.bak". An empty extension
// drops the dot too. A path without an extension yields an empty string, not the path unchanged,
// and a leading dot as in ".hidden" does not count as one.
TEST(FileHelperText, ReplaceExtensionSwapsWhatFollowsTheLastDot) {
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/data/pack.json", ".tmp", "/data/pack.tmp"},
        {"/data/pack.v2.json", ".bak", "/data/pack.v2.bak"},
        {"/data/pack.json", "", "/data/pack"},
        {"/data/pack", ".tmp", ""},
        {".hidden", ".tmp", ""},
        {"", ".tmp", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileHelper::ReplaceExtension(c.path, c.extension), c.expected) << c.path;
}

// Query and fragment are cut off before the last slash is sought; otherwise "?token=a/b#top" would
// yield "b#top". Percent escapes stay as written, and a URL without a file name gives an empty
// string.
TEST(FileHelperText, GetFileNameFromUrlTakesTheLastPathSegment) {
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"https://cdn.example.com/packs/animals.zip", "animals.zip"},
        {"https://cdn.example.com/packs/animals.zip?token=a/b#top", "animals.zip"},
        {"https://cdn.example.com/packs/", ""},
        {"https://cdn.example.com", ""},
        {"https://cdn.example.com/my%20pack.zip", "my%20pack.zip"},
        {"file:///tmp/x/picture.png", "picture.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileHelper::GetFileNameFromURL(c.url), c.expected) << c.url;
    // None of these has a valid scheme: it is absent, empty, or starts with a digit, where a URL
    // scheme must start with a letter.
    for (const char* notAbsolute : {"packs/animals.zip", "", "://host/a", "1http://host/a"}) {
        EXPECT_THROW(FileHelper::GetFileNameFromURL(notAbsolute), std::invalid_argument) << notAbsolute;
    }
}

class FileHelperFiles : public ::testing::Test {
protected:
    FileHelperFiles() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run in parallel processes out of each
        // other's folders. Process ids get reused, so a leftover folder of the same name is
        // removed first.
        root_ = fs::temp_directory_path() / ("minigames-filehelper-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~FileHelperFiles() override {
        std::error_code ignored;
        // A test that fails midway may leave a read-only file behind, so the owner's rights are
        // restored before the folder is removed.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(root_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (root_ / name).string(); }
    // Returns the full path, so a call can stand as an argument where a file is needed. Binary
    // mode keeps carriage returns and line feeds as given.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = root_ / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    // Stream buffer iterators keep whitespace, which formatted reading would skip. A file that
    // cannot be opened reads as empty.
    static std::string Read(const std::string& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

private:
    fs::path root_;
};

// CR LF, a lone CR and a lone LF each end one line, so "a\rb\nc\r\n" is three lines. A last line
// without an ending gains one, an empty file stays empty, and a leading UTF-8 byte order mark is
// dropped.
TEST_F(FileHelperFiles, GetFileContentEndsEveryLineWithOneLineFeed) {
    const struct {
        const char* bytes;
        const char* expected;
    } cases[] = {
        {"", ""},       {"first\r\nsecond", "first\nsecond\n"},     {"a\rb\nc\r\n", "a\nb\nc\n"}, {"a\n\nb", "a\n\nb\n"},
        {"\r\n", "\n"}, {"\xEF\xBB\xBFwith mark\n", "with mark\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileHelper::GetFileContent(Write("text.txt", c.bytes)), c.expected) << c.bytes;
}

TEST_F(FileHelperFiles, RenameFileReplacesAnExistingTarget) {
    const std::string target = Write("recipe.json", "old");
    FileHelper::RenameFile(Write("recipe.tmp", "new"), target);
    EXPECT_EQ(Read(target), "new");
    // The source must be gone: this is a move, not a copy.
    EXPECT_FALSE(fs::exists(PathOf("recipe.tmp")));

    FileHelper::RenameFile(Write("other.tmp", "fresh"), PathOf("fresh.json"));
    EXPECT_EQ(Read(PathOf("fresh.json")), "fresh");
}

TEST_F(FileHelperFiles, DeleteDirectoryRemovesReadOnlyFilesAndSubFolders) {
    Write("packs/a.json", "a");
    Write("packs/deep/er/b.json", "b");
    const std::string locked = Write("packs/deep/locked.bin", "c");
    // Replace leaves the owner's read bit as the only permission, so the deletion meets a file
    // that cannot be written.
    fs::permissions(locked, fs::perms::owner_read, fs::perm_options::replace);
    FileHelper::DeleteDirectory(PathOf("packs"));
    EXPECT_FALSE(fs::exists(PathOf("packs")));
}

TEST_F(FileHelperFiles, CreatesSizesAndDeletes) {
    FileHelper::CreateDirectory(PathOf("a/b/c"));
    // The repeated call shows that an existing folder is not an error.
    FileHelper::CreateDirectory(PathOf("a/b/c"));
    EXPECT_TRUE(fs::is_directory(PathOf("a/b/c")));
    const std::string file = Write("a/b/c/data.bin", std::string(1234, 'x'));
    EXPECT_EQ(FileHelper::GetFileSizeInBytes(file), 1234);
    FileHelper::DeleteFile(file);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileHelperFiles, MissingPaths) {
    // Deleting what is absent is silent, since the wanted state holds already; renaming, reading
    // and sizing need the file and throw.
    EXPECT_NO_THROW(FileHelper::DeleteFile(PathOf("missing.json")));
    EXPECT_NO_THROW(FileHelper::DeleteDirectory(PathOf("missing")));
    EXPECT_THROW(FileHelper::RenameFile(PathOf("missing.tmp"), PathOf("target.json")), fs::filesystem_error);
    EXPECT_THROW(FileHelper::GetFileContent(PathOf("missing.txt")), fs::filesystem_error);
    EXPECT_THROW(FileHelper::GetFileSizeInBytes(PathOf("missing.bin")), fs::filesystem_error);
    FileHelper::CreateDirectory(PathOf("folder"));
    EXPECT_NO_THROW(FileHelper::DeleteFile(PathOf("folder"))) << "a folder is not a file";
    EXPECT_TRUE(fs::is_directory(PathOf("folder")));
}

}  // namespace
}  // namespace bundles::testing
