#pragma once

#include <map>
#include <memory>
#include <string>

#include "bundles/IBundleManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/tasks/TaskOwner.h"

namespace bundles {

// A bundle manager for the scene-flow tests: scenes load straight from the engine's scene
// registry by name, and there is no other content.
//
// - Scenes: a load of an unregistered or already loaded name, and an unload of a name this manager
//   has not loaded, yield false with a warning. An additive load without a parent container hangs
//   below the active scene's container. A recipe that fails reaches the awaiter as its error.
// - Assets: nothing is stored. Loads yield false with a warning, GetAddressableAsset fails with an
//   error, unloading a label yields false with a warning, and unloading everything yields true.
// - Downloads: every scene is local, so downloading, deleting and checking yield true.
class RecipeBundleManager : public IBundleManager, public platform::TaskOwner {
public:
    void Construct(logger::TbLogger& logger);

    // Names of the scenes loaded (or loading) through this manager.
    bool HoldsScene(const std::string& name) const;

    platform::Task<bool> UnLoadAddressableAsset(std::string addressableId) override;
    platform::Task<bool> UnLoadAllAddressableAssets(BundleProviderType bundleProviderType) override;
    platform::Task<bool> LoadAddressableScene(std::string addressableId, std::string name, platform::LoadSceneMode sceneMode,
                                              ProgressCallback progress) override;
    platform::Task<bool> UnLoadAddressableScene(std::string addressableId, std::string name) override;
    platform::Task<bool> UnLoadAllAddressableScenes(std::string addressableId) override;
    platform::Task<bool> DownloadAllAddressableAssets(std::string addressableId, ProgressCallback progress) override;
    platform::Task<bool> DeleteAllAddressableAssets(std::string addressableId) override;
    platform::Task<bool> CheckAddressableAssetsDownloaded(std::string addressableId) override;

protected:
    platform::Task<bool> LoadAssetByKey(std::string addressableId, std::string assetName, std::string assetPath,
                                        platform::AssetType type) override;
    platform::Task<bool> LoadAssetByName(std::string addressableId, std::string assetName, platform::AssetType type) override;
    platform::Task<bool> LoadAllAssets(std::string addressableId, platform::AssetType type) override;
    platform::Task<std::shared_ptr<platform::Asset>> GetAsset(std::string addressableId, std::string name) override;

private:
    struct LoadedScene {
        std::string addressableId;
        platform::Ref<platform::Scene> scene;  // null while loading
        bool loading = true;
    };

    const logger::TbLogger& Logger() const;
    bool NoContent(const std::string& addressableId, const std::string& assetName) const;

    logger::TbLogger* logger_ = nullptr;
    std::map<std::string, LoadedScene, std::less<>> scenes_;
};

}  // namespace bundles
