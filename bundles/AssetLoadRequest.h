#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "bundles/IEnumerator.h"
#include "bundles/InvalidAssetBundleException.h"
#include "platform/assetbundles/AssetBundle.h"

namespace bundles {

// Loads one asset of type T from a bundle, stepped once per frame until the load has finished.
template <class T>
class AssetLoadRequest : public IEnumerator {
    static_assert(std::is_base_of_v<platform::Asset, T>, "AssetLoadRequest loads assets");

public:
    // Starts the bundle's load of the asset. Throws InvalidAssetBundleException for a bundle that is
    // null or unloaded.
    AssetLoadRequest(const std::shared_ptr<platform::AssetBundle>& bundle, const std::string& assetName)
        : _assetBundleRequest(StartLoad(bundle, assetName)) {}

    // Once the load has finished, Asset() is the loaded object as a T (null when it is none).
    bool MoveNext() override {
        if (!IsLoadAssetAsyncFinished()) return !_isDone;
        asset_ = std::dynamic_pointer_cast<T>(_assetBundleRequest.Result());
        _isDone = true;
        return false;
    }

    bool IsLoadAssetAsyncFinished() const { return _assetBundleRequest.IsDone(); }

    const std::shared_ptr<T>& Asset() const { return asset_; }
    void SetAsset(std::shared_ptr<T> asset) { asset_ = std::move(asset); }

private:
    static platform::AsyncOperation<std::shared_ptr<platform::Asset>> StartLoad(const std::shared_ptr<platform::AssetBundle>& bundle,
                                                                                const std::string& assetName) {
        if (!bundle || !bundle->IsAlive()) throw InvalidAssetBundleException("Invalid AssetBundle \"" + assetName + "\" is null");
        return bundle->LoadAssetAsync(assetName, platform::AssetType::Of<T>());
    }

    platform::AsyncOperation<std::shared_ptr<platform::Asset>> _assetBundleRequest;
    std::shared_ptr<T> asset_;
    bool _isDone = false;
};

}  // namespace bundles
