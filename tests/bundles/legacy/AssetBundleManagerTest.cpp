/*
 * Drives the bundle manager through waking and through its two ways of loading: an immediate one
 * for embedded bundles and a coroutine for local ones. Loaded bundles end up in the static cache,
 * where the tests look for them. A coroutine load runs its first step when it is started and needs
 * further frames to finish, so checks before and after Step see different states. Failures differ
 * by source: some are thrown, some are only logged and some are passed over.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LegacyTest.h"
#include "bundles/AssetBundleNetworkException.h"
#include "bundles/AssetBundleSetupResolverDevelopment.h"
#include "platform/util/AtomicFile.h"

namespace bundles::testing {
namespace {

using logger::Level;

class AssetBundleManagerTest : public LegacyTest {
protected:
    std::string Persistent() { return engine().Folders().PersistentDataPath(); }
    std::string Streaming() { return engine().Folders().StreamingAssetsPath(); }

    // Starts LoadLocalAssetBundle on the manager, recording progress, the finish and the error.
    std::shared_ptr<Outcome> StartLocalLoad(AssetBundleManager& manager, const std::string& name, bool embedded) {
        // The outcome is shared with the wrapped routine, which records its end and its exception
        // there while frames are stepped.
        auto outcome = std::make_shared<Outcome>();
        manager.StartCoroutine(
            Catching(manager.LoadLocalAssetBundle(
                         name, embedded, [this](float progress) { progressSeen.push_back(progress); }, [this] { ++finished; }),
                     outcome));
        return outcome;
    }

    std::vector<float> progressSeen;
    int finished = 0;
};

TEST_F(AssetBundleManagerTest, WakingCreatesTheLocalFolderAndTakesTheVersionAndServerFromTheResolver) {
    AssetBundleManager& manager = MakeManager();
    EXPECT_EQ(manager.AssetBundleVersion(), "1.3.1");
    EXPECT_EQ(manager.BaseAssetBundleUrl(), AssetBundleSetupResolverDevelopment::kHost);
    EXPECT_EQ(manager.EmbeddedAssetBundleBasePath(), Streaming() + "/EmbeddedAssetBundles/1.3.1/");
    EXPECT_EQ(manager.LocalAssetBundleBasePath(), Persistent() + "/AssetBundles/");
    EXPECT_TRUE(std::filesystem::is_directory(Persistent() + "/AssetBundles/"));

    // The folder is removed so that its absence below shows that a manager in embedded mode does
    // not create it on waking.
    std::filesystem::remove_all(Persistent() + "/AssetBundles/");
    AssetBundleManager& embedded = MakeManager(true);
    EXPECT_EQ(embedded.LocalAssetBundleBasePath(), embedded.EmbeddedAssetBundleBasePath());
    EXPECT_FALSE(std::filesystem::exists(Persistent() + "/AssetBundles/"));
    // The path follows the new version at once, so it is not fixed when the manager wakes. A path
    // stored before this call would still point to the 1.3.1 folder.
    embedded.SetAssetBundleVersion("2.0.0");
    EXPECT_EQ(embedded.LocalAssetBundleBasePath(), Streaming() + "/EmbeddedAssetBundles/2.0.0/");
}

TEST_F(AssetBundleManagerTest, AnEmbeddedBundleLoadsAtOnceAndAMissingOneIsSkippedSilently) {
    AssetBundleManager& manager = MakeManager();
    WriteBundle(manager.EmbeddedAssetBundleBasePath(), "game-pack", {"Level"});
    manager.LoadEmbeddedAssetBundle("game-pack");
    // A missing embedded bundle is no error: nothing is thrown or logged, and only the cache tells
    // that it was not loaded.
    manager.LoadEmbeddedAssetBundle("missing-pack");
    ASSERT_TRUE(AssetBundleCache::GetCachedAssetBundle("game-pack"));
    EXPECT_TRUE(AssetBundleCache::AssetBundleHasAsset("game-pack", "Level"));
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("missing-pack", manager));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);

    AssetBundleManager& disabled = MakeManager(false, true);
    // The file does exist, so an empty cache means that disabled bundles are not read at all.
    WriteBundle(disabled.EmbeddedAssetBundleBasePath(), "other-pack", {"Level"});
    disabled.LoadEmbeddedAssetBundle("other-pack");
    // The pointer is checked because IsAssetBundleCached would answer yes for each name while
    // bundles are disabled.
    EXPECT_FALSE(AssetBundleCache::GetCachedAssetBundle("other-pack"));
}

TEST_F(AssetBundleManagerTest, ALocalBundleLoadsIntoTheCacheReportsItsProgressThenFinishes) {
    AssetBundleManager& manager = MakeManager();
    WriteBundle(manager.LocalAssetBundleBasePath(), "game-pack_v2", {"Level"});
    WriteBundle(manager.EmbeddedAssetBundleBasePath(), "embedded-pack", {"Intro"});

    // The two loads overlap, which shows that one manager can run several at a time. The cache key
    // is the name as passed, version included: "game-pack_v2", not "game-pack".
    const auto local = StartLocalLoad(manager, "game-pack_v2", false);
    const auto embedded = StartLocalLoad(manager, "embedded-pack", true);
    EXPECT_TRUE(AssetBundleCache::GetCachedAssetBundle("game-pack_v2"));  // read in the first step
    // The bundle is in the cache a frame before the finish callback runs, so its presence there
    // does not mean that the load has finished.
    EXPECT_EQ(finished, 0);
    Step();
    EXPECT_TRUE(local->ended && embedded->ended);
    EXPECT_FALSE(local->error || embedded->error);
    EXPECT_EQ(finished, 2);
    // One value of 1.0 comes from each of the two loads.
    EXPECT_EQ(progressSeen, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_TRUE(AssetBundleCache::AssetBundleHasAsset("embedded-pack", "Intro"));

    // Cached already: finished at once, nothing read.
    const auto again = StartLocalLoad(manager, "game-pack_v2", false);
    EXPECT_TRUE(again->ended);
    EXPECT_EQ(finished, 3);
}

TEST_F(AssetBundleManagerTest, ALocalFileThatYieldsNoBundleEndsTheLoadWithTheErrorAndNoFinish) {
    AssetBundleManager& manager = MakeManager();
    std::filesystem::create_directories(manager.LocalAssetBundleBasePath());
    platform::WriteFileAtomically(manager.LocalAssetBundleBasePath() + "broken-pack", "not a bundle");
    // An absent file and an unreadable one end alike, so the message alone does not tell which of
    // them it was.
    for (const std::string name : {"missing-pack", "broken-pack"}) {
        const auto outcome = StartLocalLoad(manager, name, false);
        Step(2);
        ASSERT_TRUE(outcome->ended) << name;
        ASSERT_TRUE(outcome->error) << name;
        try {
            // Rethrowing is how the type is checked: an exception of another type would pass the
            // catch below and fail the test.
            std::rethrow_exception(outcome->error);
        } catch (const AssetBundleNetworkException& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid Bundle: " + name);
        }
    }
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(progressSeen.empty());
    // The exception went into the outcome and did not reach the engine's own handling of failed
    // routines.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Exception in routine"));
}

TEST_F(AssetBundleManagerTest, WithBundlesDisabledALocalLoadFinishesAtOnceWithoutReading) {
    AssetBundleManager& manager = MakeManager(false, true);
    // No such file exists, so a read would end in the error of the test above. Finishing cleanly
    // proves that none took place.
    const auto outcome = StartLocalLoad(manager, "missing-pack", false);
    EXPECT_TRUE(outcome->ended);
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(AssetBundleCache::GetCachedAssetBundle("missing-pack"));
}

TEST_F(AssetBundleManagerTest, APackageFolderThatYieldsNoBundleIsLoggedAndTheLocalLoadStillFinishes) {
    // This path points inside an application package, not to a folder on disk, so bundles under it
    // cannot be opened as ordinary files.
    engine().Folders().SetStreamingAssetsPath("jar:file:///data/app/base.apk!/assets");
    AssetBundleManager& manager = MakeManager(true);
    manager.LoadEmbeddedAssetBundle("game-pack");
    EXPECT_TRUE(Logged(Level::Info, "Failed to load: game-pack"));

    // Unlike a missing local file, a bundle missing from the package raises no error and the
    // finish callback still runs. A caller has to look in the cache to know whether it has the
    // bundle.
    const auto outcome = StartLocalLoad(manager, "other-pack", true);
    EXPECT_EQ(finished, 0);
    Step(2);
    EXPECT_TRUE(outcome->ended);
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Logged(Level::Info, "Failed to load: other-pack"));
    EXPECT_FALSE(AssetBundleCache::GetCachedAssetBundle("other-pack"));
}

}  // namespace
}  // namespace bundles::testing
