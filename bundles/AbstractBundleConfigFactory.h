#pragma once

#include <memory>
#include <string>

#include "bundles/BundleConfig.h"
#include "bundles/BundleProviderType.h"

namespace platform {
class Container;
}

namespace bundles {

// The data that describes one content label, and how its config is made.
class AbstractBundleConfigFactory {
public:
    virtual ~AbstractBundleConfigFactory() = default;

    virtual std::shared_ptr<BundleConfig> CreateOnContainer(platform::Container& container) const = 0;

    std::string assetBundleId;
    BundleProviderType providerType = BundleProviderType::AddressableAssets;
    std::shared_ptr<AssetReferenceList> assetReferences = std::make_shared<AssetReferenceList>();
};

}  // namespace bundles
