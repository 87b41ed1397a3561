/*
 * Finds a bundle by name in the process-wide cache and confirms that it contains the asset. An
 * uncached bundle and one lacking the asset end alike, so callers need a single null check.
 */
#include "bundles/Resources.h"

namespace bundles {

std::shared_ptr<platform::AssetBundle> Resources::CachedBundleHolding(const std::string& assetName, const std::string& assetBundleName,
                                                                      const logger::TbLogger& logger) {
    std::shared_ptr<platform::AssetBundle> bundle = AssetBundleCache::GetCachedAssetBundle(assetBundleName);
    if (bundle && bundle->Contains(assetName)) return bundle;
    logger.LogError("[Resources] Asset \"" + assetName + "\" should be available in \"" + assetBundleName + "\" bundle.");
    return nullptr;
}

}  // namespace bundles
