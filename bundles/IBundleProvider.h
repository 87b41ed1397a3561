#pragma once

#include <map>
#include <memory>
#include <string>

#include "bundles/BundleConfig.h"
#include "bundles/BundleProviderType.h"
#include "bundles/IBundleManager.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tasks/Task.h"

namespace bundles {

// Serves the labels of one provider type. The manager passes the config it found for the caller's
// label; every asset load carries the asset type to the content system.
class IBundleProvider {
public:
    virtual ~IBundleProvider() = default;

    // The asset stored under the config's label and the name; throws std::out_of_range when none is.
    virtual std::shared_ptr<platform::Asset> GetAddressableAsset(const BundleConfig& config, const std::string& name) = 0;
    virtual platform::Task<bool> LoadAddressableAsset(const BundleConfig& config, std::string assetName, std::string assetPath,
                                                      platform::AssetType type) = 0;
    virtual platform::Task<bool> LoadAddressableAsset(const BundleConfig& config, std::string assetName, platform::AssetType type) = 0;
    virtual platform::Task<bool> LoadAllAddressableAssets(const BundleConfig& config, platform::AssetType type) = 0;
    virtual platform::Task<bool> UnLoadAddressableAsset(const BundleConfig& config) = 0;
    virtual platform::Task<bool> LoadAddressableScene(const BundleConfig& config, std::string name, platform::LoadSceneMode sceneMode,
                                                      ProgressCallback progress) = 0;
    virtual platform::Task<bool> UnLoadAllAssets() = 0;
    virtual platform::Task<bool> UnLoadAddressableScene(const BundleConfig& config, std::string name) = 0;
    virtual platform::Task<bool> DownloadAllAddressableAssets(const BundleConfig& config, ProgressCallback progress) = 0;
    virtual platform::Task<bool> DeleteAllAddressableAssets(const BundleConfig& config) = 0;
    virtual platform::Task<bool> CheckAddressableAssetsDownloaded(const BundleConfig& config) = 0;
    virtual platform::Task<bool> UnLoadAllAddressableScenes() = 0;
};

using BundleProviderMap = std::map<BundleProviderType, std::shared_ptr<IBundleProvider>>;

}  // namespace bundles
