#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "logger/TbLogger.h"

namespace bundles {

class AssetBundleManager;

// Keeps track of the downloaded bundle files of the local folder, each named bundle name + "_v" +
// version (decimal), and queues bundle downloads on the AssetRequestManager's download queue.
class AssetBundleHelper {
public:
    static constexpr const char* Tag = "[AssetBundleHelper] ";

    // Bundle name to version of the extension-less files of the local folder, a later file of the same
    // bundle replacing an earlier one (files are read in name order). Such a file whose name holds no
    // "-" is deleted; files with an extension are left alone. Empty when embedded. Throws
    // std::filesystem::filesystem_error when the local folder cannot be listed.
    static std::map<std::string, int32_t> ProcessAvailableAssetBundlesFiles(const AssetBundleManager& assetBundleManager,
                                                                            const logger::TbLogger& logger);
    // The file name of the bundle's downloaded version when it is at least `version`; otherwise the
    // older file is deleted and the result is empty. Empty too when embedded or not in the table.
    static std::string FindLatestDownloadedAssetBundle(const std::string& assetBundleName, int32_t version,
                                                       const std::map<std::string, int32_t>& availableAssetBundleTable,
                                                       const AssetBundleManager& assetBundleManager, const logger::TbLogger& logger);
    // The parts joined by "/" in order; an empty part is skipped and a rooted one starts over.
    static std::string CombinePaths(std::initializer_list<std::string_view> paths);
    // Queues the download of host + assetBundle into the local folder (no checksum test). onSuccess and
    // onError receive the seconds the download took, onProgress the progress from 0 to 1. Without an
    // AssetRequestManager it logs an error and calls onError with 0. The logger must outlive the download.
    static void DownloadAssetBundle(const std::string& host, const std::string& assetBundle, std::function<void(float)> onSuccess,
                                    std::function<void(float)> onError, std::function<void(float)> onProgress,
                                    const AssetBundleManager& assetBundleManager, const logger::TbLogger& logger);
    static bool IsAssetBundleAvailable(const std::string& name, const AssetBundleManager& assetBundleManager);
};

}  // namespace bundles
