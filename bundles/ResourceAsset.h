#pragma once

#include <memory>
#include <utility>

#include "bundles/IBundleManager.h"
#include "bundles/ResourceInfo.h"
#include "bundles/Resources.h"
#include "logger/TbLogger.h"
#include "platform/tasks/Task.h"

namespace bundles {

// A handle to one bundled asset. It owns nothing: the bundle layer keeps the loaded asset until its
// label is unloaded.
class ResourceAsset {
public:
    const ResourceInfo& Info() const { return _info; }
    void SetInfo(ResourceInfo info) { _info = std::move(info); }

    // Loads the asset by label, name and path (whatever that yields), then fetches it by label and
    // name: an unknown label or an asset that did not load fails the task.
    template <class T>
    platform::Task<std::shared_ptr<T>> Asset(IBundleManager& bundleManager) const {
        const ResourceInfo info = _info;  // the handle may go away while the load runs
        co_await bundleManager.LoadAddressableAsset<T>(info.AssetBundleName(), info.AssetName(), info.AssetPath());
        co_return co_await bundleManager.GetAddressableAsset<T>(info.AssetBundleName(), info.AssetName());
    }

    // The legacy read through the AssetBundleCache, at once: Resources::Load by name from the
    // label's bundle, or from any cached bundle. Fails as that does.
    template <class T>
    ResourceOf<T> Asset(const AssetBundleManager& assetBundleManager, const logger::TbLogger& logger) const {
        return Resources::Load<T>(_info.AssetName(), _info.AssetBundleName(), assetBundleManager, logger);
    }

    ResourceInfo _info;
};

}  // namespace bundles
