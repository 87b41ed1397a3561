/*
 * Passes a loaded bundle on to the shared cache, skipping a null or unloaded one without the error
 * CacheAssetBundle would log.
 */
#include "bundles/AssetBundleLoader.h"

#include "bundles/AssetBundleCache.h"

namespace bundles {

void AssetBundleLoader::AddAssetBundleToCache(const std::string& name, const std::shared_ptr<platform::AssetBundle>& bundle) {
    if (bundle && bundle->IsAlive()) AssetBundleCache::CacheAssetBundle(name, bundle);
}

}  // namespace bundles
