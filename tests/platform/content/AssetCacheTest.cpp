/*
 * Checks that an asset cache reads each key once for as long as someone holds it, and that its
 * keys tell different assets apart. The fixture's Hold() passes the cache a function that starts a
 * read and counts it, so the counter shows whether the cache shared a read or began another.
 * Handles stand for holders: Hold() adds one to a key, Drop() takes it away, and the last one to
 * go releases the asset.
 */
#include "platform/content/AssetCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/TextAsset.h"
#include "platform/content/ContentError.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform::testing {
namespace {

// Reads that complete at once, or when their gate opens; the test counts how many are started.
class AssetCacheTest : public ::testing::Test {
protected:
    // A coroutine, so the throw does not reach the caller: the error stays in the operation until
    // Result() is called. The name is taken by value because the coroutine then owns it for as
    // long as it runs.
    static AssetCache::Loading Read(std::string name, bool fails) {
        if (fails) throw ContentError("The asset '" + name + "' cannot be read");
        auto loaded = std::make_shared<LoadedAsset>();
        loaded->asset = std::make_shared<TextAsset>(name, name);
        co_return loaded;
    }
    // Suspends until the gate opens, which lets a test look at the cache in the middle of a read.
    static AssetCache::Loading ReadAfter(AsyncOperation<void> gate, std::string name) {
        co_await gate;
        co_return co_await Read(std::move(name), false);
    }

    AssetCache::Loading Hold(uint64_t handle, const std::string& key, bool fails = false) {
        return cache.Hold(handle, key, [&] {
            ++reads;
            return Read(key, fails);
        });
    }
    static std::shared_ptr<Asset> AssetOf(const AssetCache::Loading& loading) { return loading.Result()->asset; }

    // Declared before the cache, so it is there first and is destroyed after it.
    TaskScheduler scheduler;
    AssetCache cache;
    int reads = 0;
};

TEST_F(AssetCacheTest, SharesOneReadAmongTheHoldersOfAKey) {
    const std::shared_ptr<Asset> tree = AssetOf(Hold(1, "tree"));
    EXPECT_EQ(AssetOf(Hold(2, "tree")), tree);
    EXPECT_EQ(reads, 1);

    EXPECT_NE(AssetOf(Hold(3, "bush")), tree);
    EXPECT_EQ(reads, 2);
}

TEST_F(AssetCacheTest, JoinsAReadStillUnderWay) {
    AsyncOperation<void> gate;
    const AssetCache::Loading first = cache.Hold(1, "tree", [&] {
        ++reads;
        return ReadAfter(gate, "tree");
    });
    const AssetCache::Loading second = Hold(2, "tree");
    EXPECT_EQ(reads, 1);
    // The function given for the second holder would finish at once. Still not being done shows
    // that it waits for the gated read.
    EXPECT_FALSE(second.IsDone());

    gate.Succeed();
    // Opening the gate is followed by an update step, in which the waiting reads can go on.
    scheduler.RunUpdateStep(0, 0);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(AssetOf(second), AssetOf(first));
}

TEST_F(AssetCacheTest, LetsTheAssetGoWithItsLastHolder) {
    const std::shared_ptr<Asset> original = AssetOf(Hold(1, "tree"));
    Hold(2, "tree");
    cache.Drop(1);
    cache.Drop(1);  // a handle that holds nothing any more counts for nothing
    cache.Drop(7);
    // If the repeated drop of handle 1 had counted against handle 2, the asset would be gone and
    // this would be a second read.
    EXPECT_EQ(AssetOf(Hold(3, "tree")), original);
    EXPECT_EQ(reads, 1);

    cache.Drop(2);
    cache.Drop(3);
    // The test itself still keeps the first asset alive, so a new one cannot turn up at the same
    // address and pass for it.
    EXPECT_NE(AssetOf(Hold(4, "tree")), original);
    EXPECT_EQ(reads, 2);
}

TEST_F(AssetCacheTest, StartsAnotherReadAfterAFailedOne) {
    const AssetCache::Loading failed = Hold(1, "tree", true);
    EXPECT_THROW(failed.Result(), ContentError);
    // A failed read is not shared: the next holder of the key gets a fresh attempt, even though
    // handle 1 has not let go.
    const std::shared_ptr<Asset> tree = AssetOf(Hold(2, "tree"));
    EXPECT_EQ(reads, 2);

    // The holder of the failed read lets go late: the new read's holders are not its own.
    cache.Drop(1);
    // The late drop left handle 2 in place, so the asset is still shared without a third read.
    EXPECT_EQ(AssetOf(Hold(3, "tree")), tree);
    EXPECT_EQ(reads, 2);
}

TEST_F(AssetCacheTest, KeysTellLocationsAndRebuiltBundlesApart) {
    const ResourceLocation tree{"tree", ContentType::Texture, "", "pictures", "tree.png"};
    ContentBundleInfo pictures{"pictures", "{StreamingAssets}/pictures.bundle", 100, 0x1234, {}};
    const std::string key = AssetCache::KeyOf(tree, &pictures);
    EXPECT_EQ(AssetCache::KeyOf(tree, &pictures), key);

    ResourceLocation otherAddress = tree;
    otherAddress.primaryKey = "oak";
    EXPECT_NE(AssetCache::KeyOf(otherAddress, &pictures), key) << "the same file read for another address is another asset";
    ResourceLocation asText = tree;
    asText.type = ContentType::Text;
    EXPECT_NE(AssetCache::KeyOf(asText, &pictures), key);
    ResourceLocation asData = tree;
    asData.type = ContentType::Data;
    asData.dataType = "Level";
    ResourceLocation asOtherData = asData;
    asOtherData.dataType = "Monster";
    // These two differ in nothing but dataType, so that must be part of the key as well.
    EXPECT_NE(AssetCache::KeyOf(asData, &pictures), AssetCache::KeyOf(asOtherData, &pictures));

    ContentBundleInfo rebuilt = pictures;
    // Name and path stay the same; the checksum alone marks the bundle as rebuilt, so an asset
    // from the earlier build is not handed out for it.
    rebuilt.crc = 0x4321;
    EXPECT_NE(AssetCache::KeyOf(tree, &rebuilt), key);
    // A location without a bundle is allowed and has a key of its own.
    EXPECT_NE(AssetCache::KeyOf(tree, nullptr), key);
}

}  // namespace
}  // namespace platform::testing
