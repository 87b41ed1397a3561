/*
 * Loads an asset bundle from disk in a single blocking step. The constructor asks the cache first;
 * Start reads the file only if that gave nothing, and marks the loader done either way.
 */
#include "bundles/FileAssetBundleLoader.h"

#include <filesystem>

#include "bundles/AssetBundleCache.h"

namespace bundles {

// The parts are joined without a separator, so folder must bring its own: "data/" and "ui" give
// "data/ui".
FileAssetBundleLoader::FileAssetBundleLoader(std::string assetBundleName, const std::string& folder)
    : AssetBundleLoader(std::move(assetBundleName)), _filePath(folder + _assetBundleName) {
    _assetBundle = AssetBundleCache::GetCachedAssetBundle(_assetBundleName);
}

void FileAssetBundleLoader::Start() {
    std::error_code error;  // a file that cannot be tested counts as missing
    if (!_assetBundle && std::filesystem::is_regular_file(_filePath, error)) {
        _assetBundle = platform::AssetBundle::LoadFromFile(_filePath);
        AddAssetBundleToCache(_assetBundleName, _assetBundle);
    }
    _isDone = true;
}

}  // namespace bundles
