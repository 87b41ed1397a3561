#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bundles/BundleConfig.h"
#include "bundles/IBundleManager.h"
#include "bundles/IBundleProvider.h"
#include "platform/tasks/TaskOwner.h"

namespace bundles {

// The bundle manager: each operation looks its label up among the configs, picks the provider
// registered for the config's provider type and forwards the call. Provider results, logs and
// errors pass through unchanged; the manager adds nothing.
//
// - An unknown label fails with BundleSystemException "Bundle Config not found :" + label.
// - A provider type without a provider fails with std::out_of_range.
class BundleManager : public IBundleManager, public platform::TaskOwner {
public:
    // Configs in lookup order; the first with a label wins.
    void Construct(std::vector<BundleConfig*> bundleConfigList, BundleProviderMap& providersType);

    // Completes at once: the first config whose label equals addressableId exactly.
    platform::Task<const BundleConfig*> GetConfig(std::string addressableId) const;

    platform::Task<bool> UnLoadAddressableAsset(std::string addressableId) override;
    platform::Task<bool> UnLoadAllAddressableAssets(BundleProviderType bundleProviderType) override;
    platform::Task<bool> LoadAddressableScene(std::string addressableId, std::string name, platform::LoadSceneMode sceneMode,
                                              ProgressCallback progress) override;
    platform::Task<bool> UnLoadAddressableScene(std::string addressableId, std::string name) override;
    // The config only selects the provider, which unloads the scenes of every label it holds.
    platform::Task<bool> UnLoadAllAddressableScenes(std::string addressableId) override;
    platform::Task<bool> DownloadAllAddressableAssets(std::string addressableId, ProgressCallback progress) override;
    platform::Task<bool> DeleteAllAddressableAssets(std::string addressableId) override;
    platform::Task<bool> CheckAddressableAssetsDownloaded(std::string addressableId) override;

protected:
    platform::Task<bool> LoadAssetByKey(std::string addressableId, std::string assetName, std::string assetPath,
                                        platform::AssetType type) override;
    platform::Task<bool> LoadAssetByName(std::string addressableId, std::string assetName, platform::AssetType type) override;
    platform::Task<bool> LoadAllAssets(std::string addressableId, platform::AssetType type) override;
    // Always from the AddressableAssets provider, whatever the config's type.
    platform::Task<std::shared_ptr<platform::Asset>> GetAsset(std::string addressableId, std::string name) override;

private:
    IBundleProvider& Provider(BundleProviderType type) const;

    std::vector<BundleConfig*> bundleConfigList_;
    BundleProviderMap* providers_ = nullptr;
};

}  // namespace bundles
