/*
 * Follows a bundle from a loopback server to the local folder, and from there through the version
 * scan and the look-up to a loaded bundle. The download is queued on the request manager and
 * advances only as frames are stepped, so tests start it and then step until a callback has been
 * counted. The failing cases cover an HTTP error and the absence of a request manager.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include "../download/RequestManagerTest.h"
#include "bundles/AssetBundleCache.h"
#include "bundles/AssetBundleHelper.h"
#include "bundles/AssetBundleManager.h"
#include "platform/assetbundles/AssetBundleWriter.h"

namespace bundles::testing {
namespace {

// An AssetRequestManager, an AssetBundleManager and a loopback asset server.
class AssetBundleDownloadTest : public RequestManagerTest {
protected:
    // The cache is static and outlives the fixture, so it is emptied here to keep bundles from
    // reaching the next test.
    ~AssetBundleDownloadTest() override { AssetBundleCache::UnloadAll(); }

    AssetBundleManager& AddBundleManager() {
        platform::GameObject& object = platform::GameObject::Create("AssetBundleManager");
        // While the object is inactive the component does not wake, which leaves time for
        // Construct to hand it the logger.
        object.SetActive(false);
        AssetBundleManager& made = object.AddComponent<AssetBundleManager>();
        made.Construct(logger);
        object.SetActive(true);
        return made;
    }

    // The callbacks only count, so `successes + errors > 0` means the download has ended,
    // whichever way it went. They capture the fixture, so it has to outlive the download.
    void Download(const std::string& name, const AssetBundleManager& bundles) {
        AssetBundleHelper::DownloadAssetBundle(
            server.Url("/bundles/"), name, [this](float) { ++successes; }, [this](float) { ++errors; },
            [this](float progress) { progressSeen.push_back(progress); }, bundles, logger);
    }

    int successes = 0;
    int errors = 0;
    std::vector<float> progressSeen;
};

TEST_F(AssetBundleDownloadTest, ADownloadedVersionLandsInTheLocalFolderAndIsFoundByTheScan) {
    platform::AssetBundleWriter writer;
    writer.AddAsset("Assets/Texts/Hello.txt", platform::ContentType::Text, "hello");
    // The served path is the base "/bundles/" followed directly by the bundle name; the version is
    // part of that name.
    server.SetBody("/bundles/game-pack_v3", writer.Bytes());
    AddManager();
    AssetBundleManager& bundles = AddBundleManager();

    Download("game-pack_v3", bundles);
    EXPECT_EQ(successes + errors, 0);  // queued; it runs from the next frames
    ASSERT_TRUE(StepUntil([&] { return successes + errors > 0; }));
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(progressSeen.empty());
    EXPECT_EQ(server.RequestCount("/bundles/game-pack_v3"), 1);

    // The scan splits "game-pack_v3" at "_v" into the name "game-pack" and the version 3. The
    // look-up turns the pair back into the file name, without its folder, which is why the base
    // path is put in front below.
    const auto table = AssetBundleHelper::ProcessAvailableAssetBundlesFiles(bundles, logger);
    EXPECT_EQ(table, (std::map<std::string, int32_t>{{"game-pack", 3}}));
    const std::string file = AssetBundleHelper::FindLatestDownloadedAssetBundle("game-pack", 3, table, bundles, logger);
    EXPECT_EQ(file, "game-pack_v3");
    const auto bundle = platform::AssetBundle::LoadFromFile(bundles.LocalAssetBundleBasePath() + file);
    ASSERT_TRUE(bundle);
    // The asset went in as "Assets/Texts/Hello.txt" and is found by its bare name. Finding it also
    // shows that the bytes reached the disk in a loadable form.
    EXPECT_TRUE(bundle->Contains("Hello"));
}

TEST_F(AssetBundleDownloadTest, AFailedDownloadCallsTheErrorAction) {
    server.SetStatus("/bundles/game-pack_v4", 404);
    AddManager();
    AssetBundleManager& bundles = AddBundleManager();
    Download("game-pack_v4", bundles);
    ASSERT_TRUE(StepUntil([&] { return successes + errors > 0; }));
    EXPECT_EQ(errors, 1);
    // A failed download must leave no file under the final name, since the version scan would
    // tabulate it as version 4.
    EXPECT_FALSE(Exists(bundles.LocalAssetBundleBasePath() + "game-pack_v4"));
}

TEST_F(AssetBundleDownloadTest, WithoutARequestManagerTheDownloadFailsAtOnceWithAnError) {
    // No request manager is added here, and no frame is stepped: the error callback has to run
    // before Download returns.
    Download("game-pack_v5", AddBundleManager());
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(logs->Logged(logger::Level::Error, "[AssetBundleHelper] No AssetRequestManager to download"));
    EXPECT_EQ(server.RequestCount("/bundles/game-pack_v5"), 0);
}

}  // namespace
}  // namespace bundles::testing
