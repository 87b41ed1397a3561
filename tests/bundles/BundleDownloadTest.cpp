/*
 * Runs the download, check and delete of a remote bundle, and the move of the content catalog to a
 * new remote URL, over HTTP against a loopback server. The fixture writes a bundle, serves its
 * bytes and installs a config for its label, so a test only has to call the manager or change the
 * server's answer. The catalog test works without that fixture: it serves two catalogs and steps
 * until the entry of the expected one can be located.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleTest.h"
#include "bundles/ContentCatalogUpdater.h"
#include "bundles/RemoteLoadPath.h"
#include "platform/content/ContentCatalog.h"
#include "support/LoopbackHttpServer.h"

namespace bundles::testing {
namespace {

// The label "Songs" lives in a remote bundle that the loopback server hands out.
class BundleDownloads : public BundleTest {
protected:
    // The bundle's load path is {Remote}/songs.bundle, and the Remote property fills in the
    // server's /content address, so the file has to be served as /content/songs.bundle. It is
    // written to disk first, then read back in binary mode so that its bytes are served unchanged.
    BundleDownloads() {
        content.SetRuntimeProperty("Remote", [this] { return server.Url("/content"); });
        const std::filesystem::path served = folder() / "served" / "songs.bundle";
        WriteContent({{"Song", "audio", {"Songs"}, "song.ogg", "la la"}}, "songs", "{Remote}/songs.bundle", served);
        std::ifstream stream(served, std::ios::binary);
        server.SetBody("/content/songs.bundle", std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
        Install(R"({"bundleConfigs": [{"label": "Songs", "providerType": 0,
            "assetReferences": [{"address": "Song", "assetName": "Song", "isSceneAsset": false}]}]})");
    }

    platform::testing::LoopbackHttpServer server;
};

TEST_F(BundleDownloads, DownloadsChecksAndClearsALabel) {
    // Nothing has been downloaded yet, so the check starts at false, turns true after the download
    // and returns to false after the delete.
    EXPECT_FALSE(Run(Manager().CheckAddressableAssetsDownloaded("Songs")));
    std::vector<float> progress;
    ASSERT_TRUE(Run(Manager().DownloadAllAddressableAssets("Songs", [&](float fraction) { progress.push_back(fraction); })));
    // This must stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(Run(Manager().CheckAddressableAssetsDownloaded("Songs")));

    EXPECT_TRUE(Run(Manager().DeleteAllAddressableAssets("Songs")));
    EXPECT_FALSE(Run(Manager().CheckAddressableAssetsDownloaded("Songs")));
}

TEST_F(BundleDownloads, AFailedDownloadIsLoggedAndYieldsFalse) {
    // The status replaces the normal answer for the same path, so the manager meets a failed
    // request. It turns that into a log line and false, not an exception.
    server.SetStatus("/content/songs.bundle", 404);
    EXPECT_FALSE(Run(Manager().DownloadAllAddressableAssets("Songs", {})));
    EXPECT_TRUE(Logged(logger::Level::Error, "Error downloading dependencies of bundle Songs"));
    EXPECT_FALSE(Run(Manager().CheckAddressableAssetsDownloaded("Songs")));
}

// A catalog with one text entry, as the remote copies of the main catalog.
std::string CatalogWith(const std::string& address) {
    // Only the address differs between these catalogs, so locating it tells which one is active.
    // The remote path goes through {RemoteLoadPath.Url}, so a new URL leads to another
    // catalog.json.
    return platform::DumpJson(
        {{"id", "AddressablesMainContentCatalog"},
         {"remoteCatalogPath", "{RemoteLoadPath.Url}/catalog.json"},
         {"bundles", platform::Json::array({{{"id", "main"}, {"loadPath", "{StreamingAssets}/main.bundle"}, {"size", 0}, {"crc", 0}}})},
         {"entries", platform::Json::array({{{"address", address}, {"type", "text"}, {"bundle", "main"}, {"path", "x.txt"}}})}});
}

TEST_F(BundleTest, ANewRemoteLoadPathRepointsTheContentCatalog) {
    platform::testing::LoopbackHttpServer server;
    server.SetBody("/a/catalog.json", CatalogWith("FromA"));
    server.SetBody("/b/catalog.json", CatalogWith("FromB"));
    content.SetCatalog(platform::ContentCatalog::Parse(CatalogWith("Embedded")));
    RemoteLoadPath::RegisterRuntimeProperty(content);
    ContentCatalogUpdater updater(content);
    // The path is process-wide: set here, reset whatever happens.
    struct Reset {
        Reset(ICatalogUpdater& updater) {
            RemoteLoadPath::SetUrl("");
            RemoteLoadPath::SetCatalogUpdater(&updater);
        }
        // reset is declared after updater and so is destroyed before it, which clears the
        // process-wide pointer while the updater still exists.
        ~Reset() {
            RemoteLoadPath::SetCatalogUpdater(nullptr);
            RemoteLoadPath::SetUrl("");
        }
    } reset(updater);
    // Asks for the catalog afresh on each call, because an update puts another one in place.
    const auto has = [&](const char* address) { return !content.Catalog().Locate(address).empty(); };

    RemoteLoadPath::UpdateUrl(server.Url("/a"));
    // A few steps give an unwanted request the chance to show up before the count is read.
    Step(5);
    EXPECT_EQ(server.RequestCount("/a/catalog.json"), 0) << "the first URL is only stored";
    // Passing the same URL again is not ignored: this second call is the one that fetches the
    // catalog.
    RemoteLoadPath::UpdateUrl(server.Url("/a"));
    EXPECT_TRUE(StepUntil([&] { return has("FromA"); }));
    RemoteLoadPath::UpdateUrl(server.Url("/b"));
    EXPECT_TRUE(StepUntil([&] { return has("FromB"); })) << "the cached value of the old URL was cleared";
}

}  // namespace
}  // namespace bundles::testing
