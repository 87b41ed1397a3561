#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bundles/BundleProviderType.h"
#include "bundles/NamedAssetReference.h"

namespace bundles {

class AbstractBundleConfigFactory;

using AssetReferenceList = std::vector<NamedAssetReference>;

// The bundle layer's read-only record of one content label. Configs have no equality of their own:
// the provider keys its tables by config identity.
class BundleConfig {
public:
    virtual ~BundleConfig() = default;
    BundleConfig(const BundleConfig&) = delete;
    BundleConfig& operator=(const BundleConfig&) = delete;

    // The content label that operations are called with.
    virtual const std::string& AssetBundleId() const { return assetBundleId_; }
    virtual BundleProviderType ProviderType() const { return providerType_; }
    // In the order the factory lists them, shared with the factory; null when the factory has none.
    const AssetReferenceList* AssetReferences() const { return assetReferences_.get(); }

protected:
    BundleConfig() = default;
    // Copies the factory's label and provider type and shares its reference list.
    explicit BundleConfig(const AbstractBundleConfigFactory& factory);

private:
    std::string assetBundleId_;
    BundleProviderType providerType_ = BundleProviderType::AddressableAssets;
    std::shared_ptr<const AssetReferenceList> assetReferences_;
};

}  // namespace bundles
