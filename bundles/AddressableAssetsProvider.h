#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bundles/BundleConfig.h"
#include "bundles/IBundleProvider.h"
#include "logger/TbLogger.h"
#include "platform/content/ContentSystem.h"
#include "platform/reactive/Subscription.h"
#include "platform/tasks/TaskOwner.h"

namespace bundles {

// The provider of labelled content bundles: the one place that loads, unloads, downloads and clears
// content through the content system.
//
// - Loaded assets are stored under label + "/" + name. Only a successful load stores, and an entry
//   once made is kept until its label (or everything) is unloaded; a later load of the same key still
//   loads and records its handle but keeps the first object.
// - The handles of a config's completed loads are recorded per config, so its assets, or all, can be
//   released at once. A load still pending when its label is unloaded gives its handle back when it
//   completes, stores nothing and yields false.
// - One scene handle per scene name across all labels, from the start of its load until its unload,
//   its failure, or any single-mode scene load anywhere (which forgets every scene).
// - Progress receivers get the operation's fraction at each update step while it runs, and 1 once it succeeded.
//
// Errors the content system raises while an operation waits for it reach the caller; a download or
// cache clear that fails is logged and yields false instead.
class AddressableAssetsProvider : public IBundleProvider, public platform::TaskOwner {
public:
    // Subscribes to the engine's scene-loaded notification for the provider's life.
    void Construct(logger::TbLogger& logger, platform::ContentSystem& content);

    std::shared_ptr<platform::Asset> GetAddressableAsset(const BundleConfig& config, const std::string& name) override;
    platform::Task<bool> LoadAddressableAsset(const BundleConfig& config, std::string assetName, std::string assetPath,
                                              platform::AssetType type) override;
    platform::Task<bool> LoadAddressableAsset(const BundleConfig& config, std::string assetName, platform::AssetType type) override;
    // Pairs the config's references with the label's locations by position; scene references are skipped.
    platform::Task<bool> LoadAllAddressableAssets(const BundleConfig& config, platform::AssetType type) override;
    platform::Task<bool> UnLoadAddressableAsset(const BundleConfig& config) override;
    platform::Task<bool> LoadAddressableScene(const BundleConfig& config, std::string name, platform::LoadSceneMode sceneMode,
                                              ProgressCallback progress) override;
    platform::Task<bool> UnLoadAllAssets() override;
    platform::Task<bool> UnLoadAddressableScene(const BundleConfig& config, std::string name) override;
    platform::Task<bool> DownloadAllAddressableAssets(const BundleConfig& config, ProgressCallback progress) override;
    platform::Task<bool> DeleteAllAddressableAssets(const BundleConfig& config) override;
    platform::Task<bool> CheckAddressableAssetsDownloaded(const BundleConfig& config) override;
    platform::Task<bool> UnLoadAllAddressableScenes() override;

    // The first location whose primary key contains assetName (case-sensitive); null when none does.
    static const platform::ResourceLocation* GetAssetLocation(const std::vector<platform::ResourceLocation>& locations,
                                                              const std::string& assetName);

private:
    // The loads made for one config. `open` goes false when the config is unloaded, so that a load
    // still pending then releases its handle instead of recording it.
    struct BundleLoads {
        std::vector<platform::AssetHandle> handles;
        std::vector<std::string> keys;  // the keys its loads stored
        bool open = true;
    };
    // Shared with the completion callbacks of pending loads, which may outlive the provider.
    struct State {
        const logger::TbLogger* logger = nullptr;
        platform::ContentSystem* content = nullptr;
        std::map<std::string, std::shared_ptr<platform::Asset>> assetsLoaded;
        std::vector<std::pair<const BundleConfig*, std::shared_ptr<BundleLoads>>> bundlesOperations;
        std::map<std::string, platform::SceneHandle> sceneOperations;
    };

    State& Tables() const;
    // The guard of the loads, the scene load, the download and the cache clear.
    bool HasReferences(const BundleConfig& config, bool asWarning) const;
    std::shared_ptr<BundleLoads> LoadsFor(const BundleConfig& config);
    platform::Task<std::vector<platform::ResourceLocation>> LocationsOf(std::string label);
    platform::Task<bool> LoadInto(std::shared_ptr<BundleLoads> loads, std::string key, platform::AssetHandle handle);
    // Waits until the operation is done, reporting its progress; does not rethrow its error.
    template <class T>
    platform::Task<void> FollowProgress(platform::AsyncOperation<T> operation, ProgressCallback progress);
    void Report(const ProgressCallback& progress, float fraction) const;
    static void ReleaseAll(platform::ContentSystem& content, BundleLoads& loads);

    std::shared_ptr<State> state_;
    platform::Subscription sceneLoaded_;
};

}  // namespace bundles
