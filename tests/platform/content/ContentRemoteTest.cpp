/*
 * Downloads bundles and a catalog from an HTTP server on the loopback and follows them into the
 * cache. Bundles are registered with the server and the catalog together, so their bytes agree
 * until a test changes the server's side. Request counts show whether the network was used, and
 * download sizes and cached files show what was kept. Operations advance only as the tests step
 * the engine, so each one is driven until done before its result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "content/ContentTest.h"
#include "platform/assets/TextAsset.h"
#include "support/LoopbackHttpServer.h"

namespace platform::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Two remote bundles served on the loopback, one local bundle, and the label "forest" over all three.
class ContentRemoteTest : public ContentTest {
protected:
    ContentRemoteTest() {
        // The getter is called when a load path has to be filled in, not here. The catalog can
        // therefore name the server without knowing its address.
        content.SetRuntimeProperty("RemoteLoadPath.Url", [this] { return server.Url(""); });
        // The padding of 32 * 1024 bytes makes "trees" far larger than "birds", so the two sizes
        // can't be confused in the sums below.
        trees = AddRemoteBundle("trees", {{"oak.txt", "oak"}, {"padding", std::string(32 * 1024, 'p')}});
        birds = AddRemoteBundle("birds", {{"owl.txt", "owl"}});
        AddLocalBundle("ground", {{"moss.txt", "moss"}});
        AddEntry("oak", "text", "trees", "oak.txt", {"forest"});
        AddEntry("owl", "text", "birds", "owl.txt", {"forest"});
        AddEntry("moss", "text", "ground", "moss.txt", {"forest"});
        // The catalog's own remote path uses the same property as the bundles, so the server also
        // answers for the catalog update.
        catalog["remoteCatalogPath"] = "{RemoteLoadPath.Url}/catalog.json";
        ApplyCatalog();
    }

    // The same bytes go to the server and to the catalog's description, so an undisturbed download
    // passes its checks. The bytes are returned for comparing sizes.
    std::string AddRemoteBundle(const std::string& id, const std::map<std::string, std::string>& files) {
        const std::string bytes = BundleArchive::Write(files);
        server.SetBody("/" + id + ".bundle", bytes);
        AddBundle(id, bytes, "{RemoteLoadPath.Url}/" + id + ".bundle");
        return bytes;
    }
    // Looks only for the file, past the cache's own checks, so it also finds a copy that would
    // fail them.
    bool IsCached(const std::string& id) {
        return std::filesystem::exists(std::filesystem::path(engine().Folders().PersistentDataPath()) / "ContentCache" / (id + ".bundle"));
    }
    // Gives -1 for a failed query, since 0 already means that nothing needs downloading.
    int64_t DownloadSize(const std::string& key) {
        ContentHandle<int64_t> size = content.GetDownloadSizeAsync(key);
        StepUntilDone(size.operation);
        content.Release(size);
        // The operation still holds its outcome after the release, so it can be read here.
        return size.operation.Error() ? -1 : size.operation.Result();
    }
    // An error comes back as text with "error: " before it, so a test can compare success and
    // failure in the same way.
    std::string LoadText(const std::string& key) {
        AssetHandle handle = content.LoadAssetAsync(key, AssetType::Of<TextAsset>());
        WaitUntilDone(handle.operation);
        content.Release(handle);
        return handle.operation.Error() ? "error: " + ErrorOf(handle.operation)
                                        : std::static_pointer_cast<TextAsset>(handle.operation.Result())->Text();
    }
    // True needs both an operation without an error and a true result. The handle isn't released
    // here: downloads release theirs on completion, and clearing does so only when asked.
    bool Finish(const ContentHandle<bool>& handle) {
        WaitUntilDone(handle.operation);
        return !handle.operation.Error() && handle.operation.Result();
    }

    LoopbackHttpServer server;
    std::string trees;
    std::string birds;
};

TEST_F(ContentRemoteTest, DownloadsARemoteBundleOnceAndReadsItFromTheCacheAfter) {
    EXPECT_EQ(DownloadSize("oak"), static_cast<int64_t>(trees.size()));
    // "moss" is in a local bundle, which never counts as a download.
    EXPECT_EQ(DownloadSize("moss"), 0);

    EXPECT_EQ(LoadText("oak"), "oak");
    EXPECT_EQ(server.RequestCount("/trees.bundle"), 1);
    EXPECT_TRUE(IsCached("trees"));
    EXPECT_EQ(DownloadSize("oak"), 0);

    // Released, so the bundle closed: the next load opens the cached copy.
    EXPECT_EQ(LoadText("oak"), "oak");
    EXPECT_EQ(server.RequestCount("/trees.bundle"), 1);
}

TEST_F(ContentRemoteTest, DownloadsTheDependenciesOfAKeyWithProgressAndClearsThem) {
    // Keeps the download under way over many steps, so that values between start and end can be
    // seen.
    server.SetDelay("/trees.bundle", 100ms);
    EXPECT_EQ(DownloadSize("forest"), static_cast<int64_t>(trees.size() + birds.size()));

    ContentHandle<bool> download = content.DownloadDependenciesAsync("forest");
    std::vector<float> progress;
    while (!download.operation.IsDone()) {
        Step();
        progress.push_back(download.operation.Progress());
        // Ends the loop if the download never completes: with a pause of 1 ms a step, the limit is
        // reached after 20 seconds or more.
        ASSERT_LT(progress.size(), 20000u);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(download.operation.Result());
    // Progress may stand still but must not fall back when one bundle ends and the next goes on.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.2f && p < 0.8f; }));
    EXPECT_TRUE(IsCached("trees") && IsCached("birds"));
    EXPECT_EQ(DownloadSize("forest"), 0);

    EXPECT_TRUE(Finish(content.DownloadDependenciesAsync("forest")));
    // Still one request: the second download found both bundles in the cache.
    EXPECT_EQ(server.RequestCount("/trees.bundle"), 1);

    log.Clear();
    content.Release(download);  // released when it completed
    EXPECT_TRUE(log.Contains(LogLevel::Error, "released already"));

    ContentHandle<bool> clear = content.ClearDependencyCacheAsync("owl");
    EXPECT_TRUE(Finish(clear));
    content.Release(clear);  // kept until released: the default for clearing
    EXPECT_FALSE(IsCached("birds"));
    EXPECT_TRUE(IsCached("trees"));
    // Only the bundle of "owl" was cleared, so "forest" now lacks "birds" and nothing else.
    EXPECT_EQ(DownloadSize("forest"), static_cast<int64_t>(birds.size()));
    EXPECT_TRUE(std::filesystem::exists(StreamingAssets() / "ground.bundle"));
}

TEST_F(ContentRemoteTest, FailsWhenADownloadFailsAndCachesNothingBad) {
    const struct {
        const char* name;
        std::function<void(LoopbackHttpServer&)> spoil;
        const char* message;
    } cases[] = {
        {"missing", [](LoopbackHttpServer& server) { server.SetStatus("/trees.bundle", 404); }, "HTTP status 404"},
        {"other bytes", [](LoopbackHttpServer& server) { server.SetBody("/trees.bundle", "not the bundle"); }, "was not kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the 404 of the case before; otherwise the second case would fail on the status
        // and never reach the check of the bytes.
        server.SetStatus("/trees.bundle", 200);
        c.spoil(server);
        log.Clear();
        // The wrong body arrives with a good status, so it is the comparison with the catalog's
        // size and CRC that refuses it.
        EXPECT_THAT(LoadText("oak"), HasSubstr(c.message));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The download of the bundle 'trees'"));
        // "forest" also covers "birds" and "ground", but one bundle that can't be had fails the
        // whole operation.
        EXPECT_FALSE(Finish(content.DownloadDependenciesAsync("forest")));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "DownloadDependenciesAsync('forest')"));
        EXPECT_FALSE(IsCached("trees"));
    }
}

TEST_F(ContentRemoteTest, EngineShutdownWithLoadsUnderWayIsSafe) {
    // Longer than the single step before the restart, so the answer is still outstanding when the
    // engine goes down.
    server.SetDelay("/trees.bundle", 200ms);
    AssetHandle remote = content.LoadAssetAsync("oak", AssetType::Of<TextAsset>());
    AssetHandle local = content.LoadAssetAsync("moss", AssetType::Of<TextAsset>());
    ContentHandle<bool> download = content.DownloadDependenciesAsync("forest");
    Step();
    RestartEngine();
    Step(5);
    // The handles outlive the engine that made them. Their operations are abandoned, not
    // completed, even though the new engine is stepped.
    EXPECT_FALSE(remote.operation.IsDone());
    EXPECT_FALSE(download.operation.IsDone());
}

TEST_F(ContentRemoteTest, RefusesDownloadQueriesForAnUnknownKey) {
    EXPECT_FALSE(Finish(content.DownloadDependenciesAsync("meadow")));
    // With true the handle is released on completion, so none is left over here.
    EXPECT_FALSE(Finish(content.ClearDependencyCacheAsync("meadow", true)));
    EXPECT_EQ(DownloadSize("meadow"), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetDownloadSizeAsync('meadow'): No content is found for the key 'meadow'"));
}

TEST_F(ContentRemoteTest, UpdatesTheCatalogFromItsRemoteCopyOnlyWhenItPassesItsChecks) {
    Json updated = catalog;
    // "fern" exists only in the new catalog, so finding it tells which catalog is in force. It
    // points to moss.txt in the local bundle and needs no bundle download.
    updated["entries"].push_back({{"address", "fern"}, {"type", "text"}, {"bundle", "ground"}, {"path", "moss.txt"}});
    Json otherId = updated;
    otherId["id"] = "SomeOtherCatalog";
    const std::vector<std::string> main = {ContentCatalog::kMainCatalogId};

    const struct {
        const char* name;
        std::function<void(LoopbackHttpServer&)> serve;
        std::vector<std::string> ids;
        const char* message;
    } failures[] = {
        {"missing", [](LoopbackHttpServer& server) { server.SetStatus("/catalog.json", 404); }, main, "HTTP status 404"},
        {"malformed", [](LoopbackHttpServer& server) { server.SetBody("/catalog.json", "{\"id\": 1"); }, main, "is refused"},
        {"another catalog", [&](LoopbackHttpServer& server) { server.SetBody("/catalog.json", otherId.dump()); }, main,
         "is 'SomeOtherCatalog', not 'AddressablesMainContentCatalog'"},
        {"unknown id asked for",
         [&](LoopbackHttpServer& server) { server.SetBody("/catalog.json", updated.dump()); },
         {"SomeOtherCatalog"},
         "no catalog 'SomeOtherCatalog' is loaded"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Clears the 404 of the first case, so each later case fails for its own reason.
        server.SetStatus("/catalog.json", 200);
        failure.serve(server);
        log.Clear();
        EXPECT_FALSE(Finish(content.UpdateCatalogs(failure.ids)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, failure.message));
        // The old catalog must stay in force after each kind of failure.
        EXPECT_TRUE(content.Catalog().Locate("fern").empty());
    }

    server.SetStatus("/catalog.json", 200);
    EXPECT_TRUE(Finish(content.UpdateCatalogs(main)));
    EXPECT_EQ(content.Catalog().Locate("fern").size(), 1u);
    // Goes beyond the lookup: the new entry can be loaded, and gives the text of moss.txt.
    EXPECT_EQ(LoadText("fern"), "moss");

    // Without a remote copy there is nothing to fetch.
    catalog.erase("remoteCatalogPath");
    ApplyCatalog();
    // Taken after the earlier updates, so the comparison below shows only whether this last call
    // reached the server.
    const int requests = server.RequestCount("/catalog.json");
    // An empty list of ids is accepted, and having nothing to fetch counts as success.
    EXPECT_TRUE(Finish(content.UpdateCatalogs({})));
    EXPECT_EQ(server.RequestCount("/catalog.json"), requests);
}

}  // namespace
}  // namespace platform::testing
