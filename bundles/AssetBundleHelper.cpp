/*
 * Tracks downloaded bundle files by the version in their names and queues new downloads.
 * ProcessAvailableAssetBundlesFiles turns the local folder into a table of bundle name to version,
 * and FindLatestDownloadedAssetBundle takes such a table to pick a file that is new enough or
 * delete one that is too old. DownloadAssetBundle writes into the same folder, but a table built
 * earlier does not change with it. No state is kept here between calls.
 */
#include "bundles/AssetBundleHelper.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bundles/AssetBundleCache.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/AssetRequestManager.h"
#include "bundles/DownloadListener.h"
#include "bundles/DownloadRequest.h"
#include "bundles/FileHelper.h"
#include "platform/util/ActionExtensions.h"

namespace bundles {
namespace {

// An extension is a last "." that is not the name's last character.
bool HasExtension(const std::string& fileName) {
    // "shop-ui_v3" and "shop-ui." have no extension; "shop-ui.manifest" has one, and so does
    // ".manifest", whose dot comes first.
    const size_t dot = fileName.find_last_of('.');
    return dot != std::string::npos && dot + 1 < fileName.size();
}

// The text before the first separator and the text between it and the next one; nothing when the
// name has no separator.
std::optional<std::pair<std::string, std::string>> FirstTwoPieces(const std::string& name, std::string_view separator) {
    // With "_v", "shop-ui_v12" gives "shop-ui" and "12"; "shop-ui_v12_v3" gives the same pair, as
    // the text after the second separator is dropped.
    const size_t first = name.find(separator);
    if (first == std::string::npos) return std::nullopt;
    const size_t start = first + separator.size();
    const size_t next = name.find(separator, start);
    return std::make_pair(name.substr(0, first), name.substr(start, next == std::string::npos ? std::string::npos : next - start));
}

// A whole-text 32-bit decimal number; 0 otherwise.
int32_t ParseVersion(const std::string& text) {
    int32_t value = 0;
    // Parsing must use up the whole text, so "12a" and "" give 0, as does a number too large for
    // 32 bits. A leading minus is accepted, a leading plus or space is not.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::vector<std::filesystem::directory_entry> SortedFiles(const std::string& folder) {
    // The whole listing is read before any file is handled, so deleting files later cannot disturb
    // the iteration. A directory iterator has no defined order; sorting makes the entry that wins
    // for a repeated bundle the same on every run.
    std::vector<std::filesystem::directory_entry> entries(std::filesystem::directory_iterator(folder), {});
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    return entries;
}

}  // namespace

std::map<std::string, int32_t> AssetBundleHelper::ProcessAvailableAssetBundlesFiles(const AssetBundleManager& assetBundleManager,
                                                                                    const logger::TbLogger& logger) {
    std::map<std::string, int32_t> table;
    if (assetBundleManager.IsEmbeddedBundles()) return table;
    for (const std::filesystem::directory_entry& entry : SortedFiles(assetBundleManager.LocalAssetBundleBasePath())) {
        // The try covers one file, so a failure is logged and the scan goes on with the next.
        // Listing the folder happens outside it, and that error reaches the caller.
        try {
            if (!entry.is_regular_file()) continue;
            const std::string fileName = entry.path().filename().string();
            // This test has to come before the deletion below, which would otherwise also remove
            // files with an extension and no "-", such as "notes.txt".
            if (HasExtension(fileName)) continue;
            if (fileName.find('-') == std::string::npos) {
                std::error_code error;
                if (!std::filesystem::remove(entry.path(), error)) logger.LogInfo(std::string(Tag) + "Removing old asset bundle files.");
                continue;
            }
            const auto pieces = FirstTwoPieces(fileName, "_v");
            if (!pieces) continue;
            table.insert_or_assign(pieces->first, ParseVersion(pieces->second));
        } catch (const std::exception& error) {
            logger.LogInfo(std::string(" ") + Tag + "Cant resolve AssetBundleTable: " + error.what());
        }
    }
    return table;
}

std::string AssetBundleHelper::FindLatestDownloadedAssetBundle(const std::string& assetBundleName, int32_t version,
                                                               const std::map<std::string, int32_t>& availableAssetBundleTable,
                                                               const AssetBundleManager& assetBundleManager,
                                                               const logger::TbLogger& logger) {
    const auto found = availableAssetBundleTable.find(assetBundleName);
    if (assetBundleManager.IsEmbeddedBundles() || found == availableAssetBundleTable.end()) return {};
    const int32_t available = found->second;
    logger.LogInfo(std::string(Tag) + std::to_string(available) + " >= " + std::to_string(version));
    // Rebuilds the file name from the table: "shop-ui" with version 7 becomes "shop-ui_v7".
    const std::string fileName = assetBundleName + "_v" + std::to_string(available);
    // If version 5 is wanted, a table version of 7 or 5 is returned as it is, while 3 has its file
    // deleted and gives an empty result. The caller's table is const here and still lists the
    // deleted version.
    if (available >= version) return fileName;
    const std::string path = assetBundleManager.LocalAssetBundleBasePath() + fileName;
    FileHelper::DeleteFile(path);
    logger.LogInfo(std::string(Tag) + "Removing obsolete assetBundle : " + path);
    return {};
}

std::string AssetBundleHelper::CombinePaths(std::initializer_list<std::string_view> paths) {
    std::string combined;
    for (const std::string_view part : paths) {
        if (part.empty()) continue;
        // "a", "b/", "c" give "a/b/c", while "a", "/b" give "/b". The test for an empty result
        // also protects the call to back() below, which is undefined on an empty string.
        if (part.front() == '/' || combined.empty()) {
            combined = part;
        } else {
            if (combined.back() != '/') combined += '/';
            combined += part;
        }
    }
    return combined;
}

void AssetBundleHelper::DownloadAssetBundle(const std::string& host, const std::string& assetBundle, std::function<void(float)> onSuccess,
                                            std::function<void(float)> onError, std::function<void(float)> onProgress,
                                            const AssetBundleManager& assetBundleManager, const logger::TbLogger& logger) {
    AssetRequestManager* requests = AssetRequestManager::Instance();
    if (!requests) {
        logger.LogError(std::string(Tag) + "No AssetRequestManager to download " + host + assetBundle);
        platform::ActionExtensions::Fire(onError, 0.0f);
        return;
    }
    // Folder, host and bundle name are joined without a separator. The local folder already ends
    // in "/"; the host must bring its own.
    auto request =
        std::make_shared<DownloadRequest>(logger, assetBundleManager.LocalAssetBundleBasePath() + assetBundle, host + assetBundle, 0);
    // The listener is attached before the request is queued, so the callbacks are in place before
    // the queue can act on it.
    request->AddListener(std::make_shared<DownloadListener>(nullptr, std::move(onSuccess), std::move(onError), std::move(onProgress)));
    requests->DownloadQueue().Add(std::move(request));
}

bool AssetBundleHelper::IsAssetBundleAvailable(const std::string& name, const AssetBundleManager& assetBundleManager) {
    // Looks only at the bundles cached in memory; a file that is downloaded but not yet loaded
    // does not count.
    return AssetBundleCache::IsAssetBundleCached(name, assetBundleManager);
}

}  // namespace bundles
