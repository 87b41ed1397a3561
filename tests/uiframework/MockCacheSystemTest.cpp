/*
 * Checks an in-memory cache of strings that is limited by bytes, not by number of entries. An
 * entry costs the length of its id plus that of its data, and when the budget is exceeded the
 * least recently used entries go first. Lookups as well as additions count as use, so the order of
 * calls in these tests decides which entry is evicted.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/util/EngineLog.h"
#include "uiframework/MockCacheSystem.h"

namespace uiframework {
namespace {

TEST(UrlImageCache, EvictsTheLeastRecentlyUsedEntriesToStayWithinItsBudget) {
    MockCacheSystem cache(100);  // each entry below costs 1 + 40 bytes
    cache.Add("a", std::string(40, 'a'));
    cache.Add("b", std::string(40, 'b'));
    std::string data;
    ASSERT_TRUE(cache.TryGet("a", data));  // "b" is now the least recently used
    // Three entries of 41 bytes make 123, over the budget of 100, so one has to go and 82 bytes
    // remain.
    cache.Add("c", std::string(40, 'c'));

    EXPECT_FALSE(cache.TryGet("b", data));
    EXPECT_TRUE(cache.TryGet("a", data));
    EXPECT_EQ(data, std::string(40, 'a'));
    EXPECT_TRUE(cache.TryGet("c", data));
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.SizeBytes(), 82u);

    // Replacing an entry re-counts its bytes and makes it the most recent.
    cache.Add("a", std::string(9, 'A'));
    cache.Add("d", std::string(50, 'd'));  // 10 + 41 + 51 > 100: "c" goes
    EXPECT_FALSE(cache.TryGet("c", data));
    ASSERT_TRUE(cache.TryGet("a", data));
    EXPECT_EQ(data, std::string(9, 'A'));
    EXPECT_EQ(cache.SizeBytes(), 10u + 51u);
}

TEST(UrlImageCache, AnEntryLargerThanTheBudgetIsNotKeptAndDropsTheStaleOne) {
    MockCacheSystem cache(50);
    cache.Add("big", "small");
    cache.Add("other", "x");
    cache.Add("big", std::string(50, 'b'));  // 3 + 50 bytes > 50

    // A failed lookup must leave the caller's string as it was.
    std::string data = "untouched";
    EXPECT_FALSE(cache.TryGet("big", data));
    EXPECT_EQ(data, "untouched");
    EXPECT_TRUE(cache.TryGet("other", data)) << "a refused entry must not evict the others";
    EXPECT_EQ(MockCacheSystem().ByteBudget(), MockCacheSystem::kDefaultByteBudget);
}

TEST(UrlImageCache, DistinctIdsNeverShareAnEntry) {
    // Pairs that collide under common 32-bit string hashes.
    const std::pair<std::string, std::string> pairs[] = {
        {"Aa", "BB"},              // Java's String.hashCode
        {"plumless", "buckeroo"},  // CRC-32
        {"costarring", "liquid"},  // FNV-1a
        {"http://x/a?v=1", "http://x/a?v=2"},
    };
    MockCacheSystem cache;
    for (const auto& [first, second] : pairs) {
        cache.Add(first, "data of " + first);
        cache.Add(second, "data of " + second);
    }
    // Reading starts only after all entries are in. If ids were compared by hash alone, the second
    // of a pair would have overwritten the first, and the first would now return the wrong data.
    for (const auto& [first, second] : pairs) {
        for (const std::string& id : {first, second}) {
            std::string data;
            ASSERT_TRUE(cache.TryGet(id, data)) << id;
            EXPECT_EQ(data, "data of " + id);
        }
    }
}

TEST(UrlImageCache, AnEmptyIdIsRefused) {
    platform::LogCapture log;
    MockCacheSystem cache;
    cache.Add("", "data");
    std::string data;
    EXPECT_FALSE(cache.TryGet("", data));
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "MockCacheSystem.Add: the id is empty"));
}

}  // namespace
}  // namespace uiframework
