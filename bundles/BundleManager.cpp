/*
 * Routes bundle operations from a label to the provider that carries them out. Construct has to
 * run first, as it stores the configs and the address of the provider map. Most operations then
 * await GetConfig to turn the label into a config, pass its type to Provider and await the
 * provider's result. Unloading all assets of a provider is given the type directly and skips the
 * label lookup. A failed lookup throws inside the coroutine, before the provider is called.
 */
#include "bundles/BundleManager.h"

#include <stdexcept>
#include <utility>

#include "bundles/BundleSystemException.h"

namespace bundles {

void BundleManager::Construct(std::vector<BundleConfig*> bundleConfigList, BundleProviderMap& providersType) {
    // The whole list is checked before a member changes, so a rejected call leaves the earlier
    // configs and map in place. GetConfig relies on this check when it dereferences the entries.
    for (const BundleConfig* config : bundleConfigList) {
        if (config == nullptr) throw std::invalid_argument("BundleManager: a bundle config is null");
    }
    bundleConfigList_ = std::move(bundleConfigList);
    // Only the address is kept, and the configs are plain pointers too: whoever owns them must
    // keep them alive as long as this manager is used. Providers added to the map later are found
    // as well.
    providers_ = &providersType;
}

platform::Task<const BundleConfig*> BundleManager::GetConfig(std::string addressableId) const {
    // A linear scan with an exact, case-sensitive comparison: "UI" does not match a config
    // labelled "ui". Before Construct the list is empty, so each label ends in the exception
    // below.
    for (const BundleConfig* config : bundleConfigList_) {
        if (config->AssetBundleId() == addressableId) co_return config;
    }
    throw BundleSystemException("Bundle Config not found :" + addressableId);
}

IBundleProvider& BundleManager::Provider(BundleProviderType type) const {
    // Operations that start from a label fail in GetConfig before they get here when Construct has
    // not run, so this check matters for UnLoadAllAddressableAssets, which has no label to look
    // up.
    if (providers_ == nullptr) throw std::logic_error("BundleManager: Construct was not called");
    auto it = providers_->find(type);
    // An entry holding a null provider counts as missing, so the dereference below is valid.
    if (it == providers_->end() || !it->second) {
        throw std::out_of_range("BundleManager: no bundle provider is registered for " + BundleProviderTypeName(type));
    }
    return *it->second;
}

platform::Task<bool> BundleManager::LoadAssetByKey(std::string addressableId, std::string assetName, std::string assetPath,
                                                   platform::AssetType type) {
    // The label can be moved because it is not read again. The returned pointer refers to a config
    // owned elsewhere, which must stay alive until the provider's task has finished.
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).LoadAddressableAsset(*config, std::move(assetName), std::move(assetPath), type);
}

platform::Task<bool> BundleManager::LoadAssetByName(std::string addressableId, std::string assetName, platform::AssetType type) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    // Without a path argument this selects the provider's shorter LoadAddressableAsset overload.
    co_return co_await Provider(config->ProviderType()).LoadAddressableAsset(*config, std::move(assetName), type);
}

platform::Task<bool> BundleManager::LoadAllAssets(std::string addressableId, platform::AssetType type) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).LoadAllAddressableAssets(*config, type);
}

platform::Task<std::shared_ptr<platform::Asset>> BundleManager::GetAsset(std::string addressableId, std::string name) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    // The provider's answer is returned directly, with no second await, so this step does not wait
    // for a load. The config is still looked up first, which makes an unknown label fail here as
    // in the other operations.
    co_return Provider(BundleProviderType::AddressableAssets).GetAddressableAsset(*config, name);
}

platform::Task<bool> BundleManager::UnLoadAddressableAsset(std::string addressableId) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).UnLoadAddressableAsset(*config);
}

platform::Task<bool> BundleManager::UnLoadAllAddressableAssets(BundleProviderType bundleProviderType) {
    co_return co_await Provider(bundleProviderType).UnLoadAllAssets();
}

platform::Task<bool> BundleManager::LoadAddressableScene(std::string addressableId, std::string name, platform::LoadSceneMode sceneMode,
                                                         ProgressCallback progress) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).LoadAddressableScene(*config, std::move(name), sceneMode, std::move(progress));
}

platform::Task<bool> BundleManager::UnLoadAddressableScene(std::string addressableId, std::string name) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).UnLoadAddressableScene(*config, std::move(name));
}

platform::Task<bool> BundleManager::UnLoadAllAddressableScenes(std::string addressableId) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).UnLoadAllAddressableScenes();
}

platform::Task<bool> BundleManager::DownloadAllAddressableAssets(std::string addressableId, ProgressCallback progress) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).DownloadAllAddressableAssets(*config, std::move(progress));
}

platform::Task<bool> BundleManager::DeleteAllAddressableAssets(std::string addressableId) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).DeleteAllAddressableAssets(*config);
}

platform::Task<bool> BundleManager::CheckAddressableAssetsDownloaded(std::string addressableId) {
    const BundleConfig* config = co_await GetConfig(std::move(addressableId));
    co_return co_await Provider(config->ProviderType()).CheckAddressableAssetsDownloaded(*config);
}

}  // namespace bundles
