#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "bundles/BundleProviderType.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"
#include "platform/di/TypeName.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tasks/Task.h"

namespace bundles {

// Receives a completion fraction 0..1.
using ProgressCallback = std::function<void(float)>;

// A fetched asset of another type than the one asked for.
class InvalidAssetCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Content-bundle operations by content label (`addressableId`). Every operation is awaitable and
// completes on the main loop; all but GetAddressableAsset yield a success flag. The typed operations
// are a front over type-erased ones, so the asset type reaches the content system and a fetched
// asset's type is tested.
class IBundleManager {
public:
    virtual ~IBundleManager() = default;

    template <class T>
    platform::Task<bool> LoadAddressableAsset(std::string addressableId, std::string assetName, std::string assetPath) {
        return LoadAssetByKey(std::move(addressableId), std::move(assetName), std::move(assetPath), platform::AssetType::Of<T>());
    }
    template <class T>
    platform::Task<bool> LoadAddressableAsset(std::string addressableId, std::string assetName) {
        return LoadAssetByName(std::move(addressableId), std::move(assetName), platform::AssetType::Of<T>());
    }
    template <class T>
    platform::Task<bool> LoadAllAddressableAsset(std::string addressableId) {
        return LoadAllAssets(std::move(addressableId), platform::AssetType::Of<T>());
    }
    virtual platform::Task<bool> UnLoadAddressableAsset(std::string addressableId) = 0;
    virtual platform::Task<bool> UnLoadAllAddressableAssets(BundleProviderType bundleProviderType) = 0;
    virtual platform::Task<bool> LoadAddressableScene(std::string addressableId, std::string name, platform::LoadSceneMode sceneMode,
                                                      ProgressCallback progress) = 0;
    virtual platform::Task<bool> UnLoadAddressableScene(std::string addressableId, std::string name) = 0;
    virtual platform::Task<bool> UnLoadAllAddressableScenes(std::string addressableId) = 0;
    virtual platform::Task<bool> DownloadAllAddressableAssets(std::string addressableId, ProgressCallback progress) = 0;
    virtual platform::Task<bool> DeleteAllAddressableAssets(std::string addressableId) = 0;
    virtual platform::Task<bool> CheckAddressableAssetsDownloaded(std::string addressableId) = 0;

    // The loaded asset; a stored empty result gives null, an asset of another type an InvalidAssetCastError.
    template <class T>
    platform::Task<std::shared_ptr<T>> GetAddressableAsset(std::string addressableId, std::string name) {
        std::shared_ptr<platform::Asset> asset = co_await GetAsset(std::move(addressableId), std::move(name));
        if (!asset) co_return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            throw InvalidAssetCastError("The asset '" + asset->Name() + "' is not a " + platform::TypeName<T>());
        }
        co_return typed;
    }

protected:
    virtual platform::Task<bool> LoadAssetByKey(std::string addressableId, std::string assetName, std::string assetPath,
                                                platform::AssetType type) = 0;
    virtual platform::Task<bool> LoadAssetByName(std::string addressableId, std::string assetName, platform::AssetType type) = 0;
    virtual platform::Task<bool> LoadAllAssets(std::string addressableId, platform::AssetType type) = 0;
    virtual platform::Task<std::shared_ptr<platform::Asset>> GetAsset(std::string addressableId, std::string name) = 0;
};

}  // namespace bundles
