/*
 * Chooses the folder a bundle file is read from and brings the bundle into the AssetBundleCache,
 * either at once or as a routine spread over frames. Both ways return early when the bundle is
 * cached or bundles are disabled. A folder inside the application package is read directly through
 * the engine; other folders go through the file loader. Construct supplies the logger, and Awake
 * must run before embedded paths are used, since they contain the version it fetches.
 */
#include "bundles/AssetBundleManager.h"

#include <memory>

#include "bundles/AssetBundleCache.h"
#include "bundles/AssetBundleLoadRequest.h"
#include "bundles/AssetBundleSetupResolverFactory.h"
#include "bundles/Coroutine.h"
#include "bundles/FileAssetBundleLoader.h"
#include "bundles/FileHelper.h"
#include "platform/assetbundles/AssetBundle.h"
#include "platform/engine/Engine.h"
#include "platform/util/ActionExtensions.h"

namespace bundles {

void AssetBundleManager::Construct(logger::TbLogger& injectedLogger) { logger = &injectedLogger; }

void AssetBundleManager::Awake() {
    _helper.Init();
    // This can run before the version is known, because the local folder's path, unlike the
    // embedded one, does not contain it.
    if (!_isEmbeddedBundles) FileHelper::CreateDirectory(LocalAssetBundleBasePath());
    const auto resolver = AssetBundleSetupResolverFactory::CreateAssetBundleSetupResolver();
    assetBundleVersion_ = resolver->GetAssetBundleVersion();
    _baseAssetBundleUrl = resolver->GetAssetBundleHost();
}

void AssetBundleManager::OnDestroy() { _helper.DeInit(); }

std::string AssetBundleManager::EmbeddedAssetBundleBasePath() const {
    return platform::Engine::Current().Folders().StreamingAssetsPath() + "/EmbeddedAssetBundles/" + assetBundleVersion_ + "/";
}

std::string AssetBundleManager::LocalAssetBundleBasePath() const {
    if (_isEmbeddedBundles) return EmbeddedAssetBundleBasePath();
    return platform::Engine::Current().Folders().PersistentDataPath() + "/AssetBundles/";
}

void AssetBundleManager::LoadEmbeddedAssetBundle(const std::string& assetBundleName) {
    if (_isDisabledBundles || AssetBundleCache::IsAssetBundleCached(assetBundleName, *this)) return;
    const std::string folder = EmbeddedAssetBundleBasePath();
    if (IsPackageFolder(folder)) {
        if (auto bundle = platform::AssetBundle::LoadFromFile(folder + assetBundleName)) {
            AssetBundleCache::CacheAssetBundle(assetBundleName, std::move(bundle));
        } else {
            LogInfo("Failed to load: " + assetBundleName);
        }
        return;
    }
    // The loader is a temporary that is destroyed at the end of this statement, so the load cannot
    // go on after Start returns.
    FileAssetBundleLoader(assetBundleName, folder).Start();
}

// The name and callbacks are taken by value because the routine can be suspended and outlive the
// caller's arguments.
platform::Routine AssetBundleManager::LoadLocalAssetBundle(std::string assetBundleName, bool embedded,
                                                           std::function<void(float)> progressCallback, std::function<void()> onFinished) {
    if (_isDisabledBundles || AssetBundleCache::IsAssetBundleCached(assetBundleName, *this)) {
        platform::ActionExtensions::Fire(onFinished);
        co_return;
    }
    const std::string folder = embedded ? EmbeddedAssetBundleBasePath() : LocalAssetBundleBasePath();
    if (IsPackageFolder(folder)) {
        const std::shared_ptr<platform::AssetBundle> bundle = co_await platform::AssetBundle::LoadFromFileAsync(folder + assetBundleName);
        if (bundle) {
            AssetBundleCache::CacheAssetBundle(assetBundleName, bundle);
        } else {
            // In this branch a failed load is only logged and onFinished still runs;
            // progressCallback is not used.
            LogInfo("Failed to load: " + assetBundleName);
        }
        platform::ActionExtensions::Fire(onFinished);
        co_return;
    }
    auto request = std::make_shared<AssetBundleLoadRequest>(assetBundleName, folder, std::move(progressCallback));
    Coroutine coroutine(StepEachFrame(request));
    co_await coroutine.Start(*this);
    // Checked before onFinished, so that a failed load ends the routine here and the callback runs
    // only after a success.
    coroutine.CheckError();
    platform::ActionExtensions::Fire(onFinished);
}

void AssetBundleManager::UnloadBundle(const std::string& assetBundleName) { AssetBundleCache::UnloadAssetBundle(assetBundleName); }

void AssetBundleManager::UnloadAllAssetBundles() { AssetBundleCache::UnloadAll(); }

bool AssetBundleManager::IsPackageFolder(const std::string& folder) { return folder.starts_with("jar"); }

void AssetBundleManager::LogInfo(const std::string& message) const {
    // Until Construct has run there is no logger, and messages are dropped.
    if (logger) logger->LogInfo(message);
}

}  // namespace bundles
