#pragma once

#include <functional>
#include <memory>
#include <string>

#include "bundles/AssetBundleLoader.h"
#include "bundles/IEnumerator.h"

namespace bundles {

// Loads one bundle file (folder + name) into the cache with a FileAssetBundleLoader, stepped once per
// frame. The step that finds the load done without a bundle raises AssetBundleNetworkException.
class AssetBundleLoadRequest : public IEnumerator {
public:
    // Starts the loader at once; a loader whose start fails is dropped.
    AssetBundleLoadRequest(std::string assetBundleName, const std::string& url, std::function<void(float)> progressAction);

    // Once the loader is done: ends the request, or raises the error. Then reports the progress (1
    // without a loader). True while the request is not done.
    bool MoveNext() override;

    // The loader's bundle; null without one.
    std::shared_ptr<platform::AssetBundle> AssetBundle() const;
    // True without a loader.
    bool IsDownloadFinished() const;
    // An error: no loader, a loader error text, or no bundle.
    bool CheckError() const;
    // Cleans up and raises AssetBundleNetworkException with the loader's error text, or
    // "Invalid Bundle: " + name when there is none.
    [[noreturn]] void HandleError();
    void HandleSuccess();
    void UpdateProgress();
    // The loader's Cleanup; the request is done.
    void Cleanup();

private:
    const std::string _assetBundleName;
    std::unique_ptr<AssetBundleLoader> _downloader;
    std::function<void(float)> _progressAction;
    bool _isDone = false;
};

}  // namespace bundles
