#pragma once

#include <memory>
#include <string>

#include "platform/assetbundles/AssetBundle.h"

namespace bundles {

// Loads one bundle for the legacy loader.
class AssetBundleLoader {
public:
    explicit AssetBundleLoader(std::string assetBundleName) : _assetBundleName(std::move(assetBundleName)) {}
    virtual ~AssetBundleLoader() = default;

    virtual void Start() = 0;
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    // Empty when there is none.
    virtual std::string GetError() = 0;
    virtual std::shared_ptr<platform::AssetBundle> GetAssetBundle() = 0;
    virtual void Cleanup() = 0;

    // Caches a live bundle under the name.
    void AddAssetBundleToCache(const std::string& name, const std::shared_ptr<platform::AssetBundle>& bundle);

protected:
    std::shared_ptr<platform::AssetBundle> _assetBundle;
    const std::string _assetBundleName;
};

}  // namespace bundles
