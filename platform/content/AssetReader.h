#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleLoader.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/LoadedAsset.h"
#include "platform/content/ResourceLocation.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {

// Reads the asset of a location once the bundles it needs are open (its own bundle first, then its
// dependencies): through the bundle loader, which downloads a remote bundle missing from the cache,
// or within the call, from the embedded files and the remote cache only. Throws ContentError.
class AssetReader : public TaskOwner {
public:
    AssetReader(const ContentCatalog& catalog, BundleLoader& bundles, const AssetLoader& loader)
        : catalog_(catalog), bundles_(bundles), loader_(loader) {}

    // The bundle and its dependencies, with the progress of their opening; `address` is the content
    // they are opened for, which a message names.
    Task<std::vector<std::shared_ptr<const BundleArchive>>> OpenBundles(std::string bundleId, std::string address, ProgressReport progress);
    Task<std::shared_ptr<const LoadedAsset>> Read(ResourceLocation location, ProgressReport progress);
    // `key` is the address or label asked for, which a message names.
    std::shared_ptr<Asset> ReadNow(const ResourceLocation& location, const std::string& key);

private:
    std::vector<ContentBundleInfo> BundlesOf(const std::string& bundleId, const std::string& address) const;
    std::shared_ptr<const BundleArchive> OpenNow(const ContentBundleInfo& info, const std::string& key);

    const ContentCatalog& catalog_;
    BundleLoader& bundles_;
    const AssetLoader& loader_;
};

}  // namespace platform
