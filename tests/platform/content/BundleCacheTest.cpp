/*
 * Puts one bundle through a BundleCache in a temporary folder: stored, read back, checked and
 * removed, with Crc32 compared with known values first. A ContentBundleInfo carries the id, size
 * and CRC that the bytes must match, and the cached file is named by the id with ".bundle" added.
 * The tests spoil either the bytes given to Store or the file already on disk, then judge by
 * return values, the folder and the captured log together.
 */
#include "platform/content/BundleCache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "tests/platform/services/TempFolder.h"

namespace platform {
namespace {

// Size and CRC are taken from the bytes themselves, so the result fits exactly these bytes and a
// changed copy fails against it.
ContentBundleInfo InfoFor(const std::string& id, const std::string& bytes) {
    ContentBundleInfo bundle;
    bundle.id = id;
    bundle.size = bytes.size();
    bundle.crc = Crc32(bytes);
    return bundle;
}

class BundleCacheTest : public ::testing::Test {
protected:
    const std::string bytes = "bundle bytes: pictures, data and text";
    // Members are built in the order they are declared: bytes must stand before bundle and temp
    // before cache, since the later one uses the earlier.
    const ContentBundleInfo bundle = InfoFor("core", bytes);
    testing::TempFolder temp;
    BundleCache cache{temp.Path() / "cache"};
    LogCapture log;
};

TEST(BundleCacheCrcTest, MatchesZlibCheckValues) {
    const std::pair<std::string, uint32_t> cases[] = {
        {"", 0u}, {"123456789", 0xCBF43926u}, {"The quick brown fox jumps over the lazy dog", 0x414FA339u}};
    for (const auto& [text, crc] : cases) EXPECT_EQ(Crc32(text), crc) << text;
}

TEST_F(BundleCacheTest, StoredBundleReadsBackUntilRemoved) {
    EXPECT_FALSE(std::filesystem::exists(cache.Folder()));
    EXPECT_FALSE(cache.Has(bundle));
    EXPECT_FALSE(cache.Read(bundle));

    ASSERT_TRUE(cache.Store(bundle, bytes));
    EXPECT_EQ(ReadWholeFile(cache.Folder() / "core.bundle"), bytes);
    EXPECT_TRUE(cache.Has(bundle));
    EXPECT_EQ(cache.Read(bundle), bytes);
    EXPECT_FALSE(cache.Has(InfoFor("other", bytes)));

    cache.Remove(bundle);
    EXPECT_FALSE(cache.Has(bundle));
    EXPECT_FALSE(cache.Read(bundle));
    // Removing a bundle that is already gone is no fault, so the log must still be empty after it.
    cache.Remove(bundle);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BundleCacheTest, DownloadFailingItsCheckIsDiscardedAndTheCachedCopyStays) {
    ASSERT_TRUE(cache.Store(bundle, bytes));
    std::string sameSizeOtherBytes = bytes;
    // Index 3 is the 'd' of "bundle", which turns into 'D': the size stays 37, so the CRC alone
    // can tell the two apart.
    sameSizeOtherBytes[3] ^= 0x20;
    const std::pair<const char*, std::string> downloads[] = {{"size", bytes + "!"}, {"CRC", sameSizeOtherBytes}};
    for (const auto& [what, download] : downloads) {
        log.Clear();
        EXPECT_FALSE(cache.Store(bundle, download)) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "bundle 'core'")) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, what)) << what;
        EXPECT_EQ(cache.Read(bundle), bytes) << what;
    }
}

TEST_F(BundleCacheTest, CachedFileFailingItsCheckIsNotCachedAndIsRemoved) {
    std::string sameSizeOtherBytes = bytes;
    sameSizeOtherBytes.back() ^= 0x01;
    const struct {
        const char* what;
        std::string onDisk;
    } cases[] = {{"truncated", bytes.substr(0, 10)}, {"corrupted", sameSizeOtherBytes}};
    for (const auto& [what, onDisk] : cases) {
        log.Clear();
        ASSERT_TRUE(cache.Store(bundle, bytes));
        // Writes straight to the file, past the check in Store, so the damage is first met when
        // the cache looks at its own copy.
        ASSERT_TRUE(WriteFileAtomically(cache.Folder() / "core.bundle", onDisk));
        EXPECT_FALSE(cache.Has(bundle)) << what;
        EXPECT_FALSE(cache.Read(bundle)) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "bundle 'core'")) << what;
        EXPECT_FALSE(std::filesystem::exists(cache.Folder() / "core.bundle")) << what;
    }
}

TEST_F(BundleCacheTest, IdThatIsNotAPlainFileNameIsRefused) {
    for (const std::string id : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        log.Clear();
        const ContentBundleInfo bad = InfoFor(id, bytes);
        EXPECT_FALSE(cache.Store(bad, bytes)) << id;
        EXPECT_FALSE(cache.Has(bad)) << id;
        EXPECT_FALSE(cache.Read(bad)) << id;
        cache.Remove(bad);
        // Store, Has, Read and Remove each refuse the id with one error, which makes four since
        // the log was cleared.
        EXPECT_EQ(log.Count(LogLevel::Error), 4u) << id;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a plain file name")) << id;
    }
    // "../escape" would land beside the cache folder, not in it, so the whole temporary folder is
    // examined.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
    EXPECT_THROW(BundleCache(""), std::invalid_argument);
}

}  // namespace
}  // namespace platform
