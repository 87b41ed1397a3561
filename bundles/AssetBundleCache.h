#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assetbundles/AssetBundle.h"

namespace bundles {

class AssetBundleManager;

// The process-wide table of the legacy loader's bundles by name (compared exactly), and of the asset
// paths each holds. It outlives every scene and engine: a bundle stays until it is unloaded here.
// Main thread only.
class AssetBundleCache {
public:
    AssetBundleCache() = delete;

    // True for any name when the manager's bundles are disabled.
    static bool IsAssetBundleCached(const std::string& name, const AssetBundleManager& assetBundleManager);
    // Null when none is cached under the name.
    static std::shared_ptr<platform::AssetBundle> GetCachedAssetBundle(const std::string& name);
    // Caches the bundle with one reference, in place of an entry of that name, whose bundle (when it
    // is another one) is unloaded first with its objects; then lists its assets. A bundle that is
    // null or unloaded is refused with an error in the engine log.
    static void CacheAssetBundle(const std::string& name, std::shared_ptr<platform::AssetBundle> bundle);
    // Lists the asset paths of a live bundle that is not scenes-only under the name, in place of an
    // earlier list.
    static void AddAssetNames(const std::string& name, const std::shared_ptr<platform::AssetBundle>& bundle);

    // Whether the bundle's asset list holds the asset: a listed path whose file name, in lower case,
    // is the asset name in lower case + ".asset".
    static bool AssetBundleHasAsset(const std::string& assetBundleName, std::string_view assetName);
    // The first bundle, in listing order, that holds the asset. Throws AssetNotFoundException.
    static std::string GetAssetBundleNameByAssetName(std::string_view assetName);

    // Takes a reference off the entry; at none left, unloads the bundle with its objects and forgets
    // it and its asset list. An unknown name does nothing.
    static void UnloadAssetBundle(const std::string& name);
    static void UnloadAll();
};

}  // namespace bundles
