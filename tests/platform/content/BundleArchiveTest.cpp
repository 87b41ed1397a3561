/*
 * Checks the bundle archive format both ways: what Write packs, Read gives back byte for byte, and
 * damaged input ends in a ContentError that says what is wrong. Archives come from Write or, where
 * the header must be odd or broken, from Archive(), which puts the same layout together from any
 * header text and data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/BundleArchive.h"
#include "platform/content/ContentError.h"

namespace platform::testing {
namespace {

using ::testing::HasSubstr;

// An archive by hand: the magic, the header length, the header, the data.
std::string Archive(const std::string& header, const std::string& data) {
    std::string out = "MGBUNDLE1\n";
    // Four bytes, lowest first: a header of 300 bytes, 0x12C, is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((header.size() >> (8 * i)) & 0xFF);
    return out + header + data;
}

TEST(ContentBundleArchive, WritesAndReadsFilesBackExactly) {
    // The length is given because the constructor for plain C strings would stop at the zero byte
    // in front.
    const std::string binary("\0\xff\x01 bytes\n", 9);
    const std::map<std::string, std::string> files = {{"a/tree.png", binary}, {"empty.txt", ""}, {"level.json", R"({"size": 3})"}};
    const BundleArchive archive = BundleArchive::Read(BundleArchive::Write(files));
    for (const auto& [path, bytes] : files) {
        EXPECT_TRUE(archive.Contains(path));
        EXPECT_EQ(archive.File(path), bytes);
    }
    // Files are found by their whole path; the last part of "a/tree.png" is not enough.
    EXPECT_FALSE(archive.Contains("tree.png"));
    EXPECT_THROW(archive.File("missing"), ContentError);

    // Offsets count from the data, so a hand-made archive reads the same.
    const BundleArchive byHand = BundleArchive::Read(Archive(R"({"files":[{"path":"b","offset":2,"size":3}]})", "xxabc"));
    // Offset 2 skips "xx", and the next three bytes are the file.
    EXPECT_EQ(byHand.File("b"), "abc");
}

TEST(ContentBundleArchive, RefusesCorruptArchives) {
    const std::string good = BundleArchive::Write({{"a", "hello"}});
    // Each message is a part of the error text expected for that damage. The cuts follow the
    // layout: 12 bytes hold the ten of the magic and half of the length, and 20 hold the full
    // length but six bytes of the header. The largest 64-bit size added to offset 1 wraps round to
    // 0, so a check of the plain sum would let it through.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "magic"},
        {"other magic", "MGBUNDLE2\n" + good.substr(10), "magic"},
        {"truncated length", good.substr(0, 12), "magic"},
        {"header past the end", good.substr(0, 20), "header runs past the end"},
        {"header not JSON", Archive("{oops", ""), "not valid JSON"},
        {"no files", Archive(R"({"entries":[]})", ""), "no list of files"},
        {"header a list", Archive("[]", ""), "no list of files"},
        {"file not an object", Archive(R"({"files":[3]})", ""), "is not an object"},
        {"no path", Archive(R"({"files":[{"offset":0,"size":0}]})", ""), "'path'"},
        {"empty path", Archive(R"({"files":[{"path":"","offset":0,"size":0}]})", ""), "'path'"},
        {"negative offset", Archive(R"({"files":[{"path":"a","offset":-1,"size":0}]})", ""), "'offset'"},
        {"size a string", Archive(R"({"files":[{"path":"a","offset":0,"size":"1"}]})", "x"), "'size'"},
        {"file past the end", Archive(R"({"files":[{"path":"a","offset":1,"size":3}]})", "abc"), "outside the data"},
        {"offset past the end", Archive(R"({"files":[{"path":"a","offset":4,"size":0}]})", "abc"), "outside the data"},
        {"size overflowing the offset", Archive(R"({"files":[{"path":"a","offset":1,"size":18446744073709551615}]})", "abc"),
         "outside the data"},
        {"path twice", Archive(R"({"files":[{"path":"a","offset":0,"size":1},{"path":"a","offset":1,"size":1}]})", "ab"), "listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BundleArchive::Read(c.bytes);
            // Reached only when Read accepts the bytes. The loop then goes on, so one run reports
            // every case that fails.
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(ContentBundleArchive, RefusesToWriteBadPaths) {
    EXPECT_THROW(BundleArchive::Write({{"", "x"}}), ContentError);
    // These bytes are not valid UTF-8, so the JSON header could not carry them as a path. The
    // empty path is refused here just as it is when reading.
    EXPECT_THROW(BundleArchive::Write({{"\xff\xfe", "x"}}), ContentError);
}

}  // namespace
}  // namespace platform::testing
