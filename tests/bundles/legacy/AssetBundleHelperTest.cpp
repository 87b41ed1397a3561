/*
 * Covers the helper functions that read bundle versions from file names, choose or delete a
 * downloaded file, join paths and tell whether a bundle is available. The scan turns the local
 * folder into a table of name and version, and the look-up compares that table with the requested
 * version. Both can delete files, so the tests check what is left on disk as well as what is
 * returned. A manager supplies the folder and the mode, and in embedded mode nothing is deleted.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "LegacyTest.h"
#include "bundles/AssetBundleHelper.h"

namespace bundles::testing {
namespace {

using logger::Level;

class AssetBundleHelperTest : public LegacyTest {
protected:
    // Any content will do, because the scan and the look-up judge a file by its name and never
    // load it here.
    static void Touch(const std::string& path) { std::ofstream(path, std::ios::binary) << "bundle"; }
    static std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory is listed in no specified order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AssetBundleHelperTest, TheVersionScanTabulatesVersionedFilesAndDeletesOnlyExtensionlessFilesWithoutADash) {
    AssetBundleManager& manager = MakeManager();
    const std::string local = manager.LocalAssetBundleBasePath();
    // `kept` says whether the file must still exist after the scan; being kept does not mean being
    // tabulated. "plain-pack" stays on disk, for instance, but has no entry in the table.
    const struct {
        const char* file;
        bool kept;
    } files[] = {
        {"game-pack_v10", true},  // read before "_v9": names are read in order, the later one wins
        {"game-pack_v9", true},
        {"other-pack_v3", true},
        {"odd-pack_vbeta", true},          // not a number: version 0
        {"twice-pack_v4_v5", true},        // the text between the first and the second "_v"
        {"plain-pack", true},              // a "-" but no "_v": skipped
        {"game-pack_v11.download", true},  // an extension: left alone
        {"notes.txt", true},
        {"AssetBundles", false},  // no "-": removed
        {"oldname_v3", false},
    };
    for (const auto& file : files) Touch(local + file.file);
    std::filesystem::create_directory(local + "folder-pack_v1");  // a folder is no file

    const std::map<std::string, int32_t> table = AssetBundleHelper::ProcessAvailableAssetBundlesFiles(manager, recording.logger);

    EXPECT_EQ(table, (std::map<std::string, int32_t>{{"game-pack", 9}, {"other-pack", 3}, {"odd-pack", 0}, {"twice-pack", 4}}));
    // The folder's name would parse as version 1 of "folder-pack", yet it is neither tabulated nor
    // removed.
    std::vector<std::string> kept = {"folder-pack_v1"};
    for (const auto& file : files) {
        if (file.kept) kept.push_back(file.file);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FilesIn(local), kept);
    // The two deletions are silent, so a missing file cannot be traced through the log.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AssetBundleHelperTest, TheScanOfEmbeddedBundlesIsEmptyAndAMissingLocalFolderFails) {
    AssetBundleManager& embedded = MakeManager(true);
    std::filesystem::create_directories(embedded.LocalAssetBundleBasePath());
    // In embedded mode the local path is the embedded folder. A file of this name is one that the
    // scan deletes in a local folder, so its survival shows that embedded files are left alone.
    Touch(embedded.LocalAssetBundleBasePath() + "AssetBundles");
    EXPECT_TRUE(AssetBundleHelper::ProcessAvailableAssetBundlesFiles(embedded, recording.logger).empty());
    EXPECT_TRUE(std::filesystem::exists(embedded.LocalAssetBundleBasePath() + "AssetBundles"));

    AssetBundleManager& local = MakeManager();
    EXPECT_TRUE(AssetBundleHelper::ProcessAvailableAssetBundlesFiles(local, recording.logger).empty());
    // An empty folder gives an empty table, but a missing one throws. The scan relies on the
    // folder that the manager creates when it wakes.
    std::filesystem::remove_all(local.LocalAssetBundleBasePath());
    EXPECT_THROW(AssetBundleHelper::ProcessAvailableAssetBundlesFiles(local, recording.logger), std::filesystem::filesystem_error);
}

TEST_F(AssetBundleHelperTest, TheLatestDownloadIsKeptWhenRecentEnoughAndDeletedWhenOlder) {
    // A download is good enough when available >= requested. Version 7 serves a request for 5 and
    // "game-pack_v7" is returned; version 5 does not serve a request for 7, so its file is deleted
    // and the result is empty.
    const struct {
        int32_t available;
        int32_t requested;
        bool found;
    } cases[] = {{5, 5, true}, {7, 5, true}, {5, 7, false}};
    AssetBundleManager& manager = MakeManager();
    const std::string local = manager.LocalAssetBundleBasePath();
    for (const auto& c : cases) {
        // Lines of the previous case are dropped, so that a match below can only come from this
        // one.
        recording.destination->Clear();
        const std::string file = "game-pack_v" + std::to_string(c.available);
        Touch(local + file);
        // The table decides, not the folder: in the last case "game-pack_v7" is still on disk from
        // the case before, but the table says 5, so the request for 7 finds nothing.
        const std::string found = AssetBundleHelper::FindLatestDownloadedAssetBundle("game-pack", c.requested, {{"game-pack", c.available}},
                                                                                     manager, recording.logger);
        const std::string comparison = "[AssetBundleHelper] " + std::to_string(c.available) + " >= " + std::to_string(c.requested);
        EXPECT_TRUE(Logged(Level::Info, comparison)) << comparison;
        EXPECT_EQ(found, c.found ? file : "") << comparison;
        EXPECT_EQ(std::filesystem::exists(local + file), c.found) << comparison;
        EXPECT_EQ(Logged(Level::Info, "[AssetBundleHelper] Removing obsolete assetBundle : " + local + file), !c.found) << comparison;
    }

    recording.destination->Clear();
    Touch(local + "game-pack_v1");
    // A name that is not in the table ends the look-up before any comparison is logged or any file
    // removed.
    EXPECT_EQ(AssetBundleHelper::FindLatestDownloadedAssetBundle("other-pack", 1, {{"game-pack", 1}}, manager, recording.logger), "");
    AssetBundleManager& embedded = MakeManager(true);
    // Version 1 is below the requested 2, which would count as obsolete in a local folder. In
    // embedded mode there is no comparison, no deletion and no log line.
    EXPECT_EQ(AssetBundleHelper::FindLatestDownloadedAssetBundle("game-pack", 2, {{"game-pack", 1}}, embedded, recording.logger), "");
    EXPECT_TRUE(std::filesystem::exists(local + "game-pack_v1"));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AssetBundleHelperTest, PathsCombineAsThePlatformJoinsThem) {
    EXPECT_EQ(AssetBundleHelper::CombinePaths({}), "");
    // Empty parts add no separator, wherever they stand.
    EXPECT_EQ(AssetBundleHelper::CombinePaths({"", "a"}), "a");
    EXPECT_EQ(AssetBundleHelper::CombinePaths({"/data", "AssetBundles", "game-pack_v2"}), "/data/AssetBundles/game-pack_v2");
    EXPECT_EQ(AssetBundleHelper::CombinePaths({"/data/", "b", ""}), "/data/b");
    // A part that starts at the root discards all that came before it, so "/data" vanishes from
    // the result. A stray leading slash in a later part therefore changes the folder.
    EXPECT_EQ(AssetBundleHelper::CombinePaths({"/data", "/root", "c"}), "/root/c");
}

TEST_F(AssetBundleHelperTest, ABundleIsAvailableWhenCachedOrWhenBundlesAreDisabled) {
    AssetBundleManager& manager = MakeManager();
    EXPECT_FALSE(AssetBundleHelper::IsAssetBundleAvailable("game-pack", manager));
    AssetBundleCache::CacheAssetBundle("game-pack", Bundle("game-pack", {"Level"}));
    EXPECT_TRUE(AssetBundleHelper::IsAssetBundleAvailable("game-pack", manager));
    // With bundles disabled the answer is yes for a name that was never cached, so it says nothing
    // about a bundle being loaded.
    EXPECT_TRUE(AssetBundleHelper::IsAssetBundleAvailable("anything", MakeManager(false, true)));
}

}  // namespace
}  // namespace bundles::testing
