/*
 * Exercises the static cache that maps bundle names to loaded bundles and to lists of the assets
 * in them. Tests put in-memory bundles into it, then query it by bundle or asset name and watch
 * through IsAlive whether a bundle was unloaded. A manager is passed to some queries because its
 * settings can change the answer, and its unload methods act on this same cache.
 */
#include <string>

#include "LegacyTest.h"
#include "bundles/AssetNotFoundException.h"

namespace bundles::testing {
namespace {

using AssetBundleCacheTest = LegacyTest;

TEST_F(AssetBundleCacheTest, AssetsAreFoundByBareNameInAnyCaseAndFolderInTheFirstListedBundle) {
    // The bundles go in against alphabetical order, so "pack-b" as the owner of the shared name
    // cannot be the result of sorting by bundle name.
    AssetBundleCache::CacheAssetBundle("pack-b", Bundle("pack-b", {"Shared", "OnlyB"}));
    AssetBundleCache::CacheAssetBundle("pack-a", Bundle("pack-a", {"Shared"}));

    EXPECT_TRUE(AssetBundleCache::AssetBundleHasAsset("pack-b", "ONLYB"));
    EXPECT_TRUE(AssetBundleCache::AssetBundleHasAsset("pack-b", "onlyb"));
    EXPECT_FALSE(AssetBundleCache::AssetBundleHasAsset("pack-b", "OnlyB.asset"));  // the look-up adds ".asset" itself
    EXPECT_FALSE(AssetBundleCache::AssetBundleHasAsset("pack-a", "OnlyB"));
    EXPECT_FALSE(AssetBundleCache::AssetBundleHasAsset("pack-c", "Shared"));

    EXPECT_EQ(AssetBundleCache::GetAssetBundleNameByAssetName("shared"), "pack-b");  // listed first
    EXPECT_EQ(AssetBundleCache::GetAssetBundleNameByAssetName("OnlyB"), "pack-b");
    try {
        // With the extension added by the look-up, this name is sought as "Shared.asset.asset" and
        // matches nothing. The message still quotes the name as the caller wrote it.
        AssetBundleCache::GetAssetBundleNameByAssetName("Shared.asset");
        // FAIL records the failure and leaves the test; without it, a call that throws nothing
        // would pass unnoticed.
        FAIL() << "no exception";
    } catch (const AssetNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Asset \"Shared.asset\" not found!");
    }
}

TEST_F(AssetBundleCacheTest, ABundleCachedAgainUnderItsNameReplacesAndUnloadsTheOldOne) {
    const auto old = Bundle("pack-a", {"Level"});
    // An asset is loaded beforehand to show that replacing a bundle also destroys what was loaded
    // from it, so references to such assets do not survive a replacement.
    const auto level = old->LoadAsset<Descriptor>("Level");
    AssetBundleCache::CacheAssetBundle("pack-a", old);
    AssetBundleCache::CacheAssetBundle("pack-a", old);  // the same bundle again stays loaded
    EXPECT_TRUE(old->IsAlive());

    const auto replacement = Bundle("pack-a", {"Other"});
    AssetBundleCache::CacheAssetBundle("pack-a", replacement);
    EXPECT_FALSE(old->IsAlive());
    EXPECT_FALSE(level->IsAlive());
    EXPECT_EQ(AssetBundleCache::GetCachedAssetBundle("pack-a"), replacement);
    EXPECT_FALSE(AssetBundleCache::AssetBundleHasAsset("pack-a", "Level"));
    EXPECT_TRUE(AssetBundleCache::AssetBundleHasAsset("pack-a", "Other"));

    // Caching the old bundle twice leaves no count behind under this name: a single unload is
    // enough to end the replacement.
    AssetBundleCache::UnloadAssetBundle("pack-a");  // one reference
    EXPECT_FALSE(replacement->IsAlive());
    EXPECT_EQ(AssetBundleCache::GetCachedAssetBundle("pack-a"), nullptr);
}

TEST_F(AssetBundleCacheTest, UnloadingForgetsTheBundleAndItsAssetList) {
    AssetBundleManager& manager = MakeManager();
    const auto a = Bundle("pack-a", {"Level"});
    const auto b = Bundle("pack-b", {"Other"});
    AssetBundleCache::CacheAssetBundle("pack-a", a);
    AssetBundleCache::CacheAssetBundle("pack-b", b);

    // An unknown name is ignored: no exception, and the two cached bundles stay as they are.
    AssetBundleCache::UnloadAssetBundle("pack-unknown");
    manager.UnloadBundle("pack-a");
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("pack-a", manager));
    // The asset list has to go along with the bundle, or the name look-up would point to a bundle
    // that is no longer loaded.
    EXPECT_THROW(AssetBundleCache::GetAssetBundleNameByAssetName("Level"), AssetNotFoundException);
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached("pack-b", manager));

    manager.UnloadAllAssetBundles();
    EXPECT_FALSE(b->IsAlive());
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("pack-b", manager));
}

TEST_F(AssetBundleCacheTest, AScenesOnlyBundleIsCachedWithoutAnAssetList) {
    platform::AssetBundleWriter writer;
    writer.AddScene("Forest");
    AssetBundleCache::CacheAssetBundle("scenes-pack", platform::AssetBundle::LoadFromMemory(writer.Bytes(), "scenes-pack"));
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached("scenes-pack", MakeManager()));
    // Scene names are not assets: "Forest" is in the bundle, yet the asset look-up denies it.
    // Being cached therefore does not imply having an asset list.
    EXPECT_FALSE(AssetBundleCache::AssetBundleHasAsset("scenes-pack", "Forest"));
}

TEST_F(AssetBundleCacheTest, WithBundlesDisabledEveryNameCountsAsCachedButNoneIsThere) {
    // The second flag disables bundles. IsAssetBundleCached then says yes for a name that was
    // never cached, while GetCachedAssetBundle reports what is really there, so a yes from the
    // first does not rule out a null from the second.
    AssetBundleManager& manager = MakeManager(false, true);
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached("never-cached", manager));
    EXPECT_EQ(AssetBundleCache::GetCachedAssetBundle("never-cached"), nullptr);
}

TEST_F(AssetBundleCacheTest, ABundleThatIsNullOrUnloadedIsNotCached) {
    AssetBundleCache::CacheAssetBundle("pack-a", nullptr);
    const auto unloaded = Bundle("pack-b", {"Level"});
    // Unloading first hands the cache a pointer that is not null but whose bundle is dead. Both
    // this and the plain null are refused with one platform error each, which makes the count of
    // 2.
    unloaded->Unload(true);
    AssetBundleCache::CacheAssetBundle("pack-b", unloaded);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("pack-a", MakeManager()));
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("pack-b", MakeManager()));
}

}  // namespace
}  // namespace bundles::testing
