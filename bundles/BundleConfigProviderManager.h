#pragma once

#include <memory>
#include <vector>

#include "bundles/AbstractBundleConfigFactory.h"
#include "platform/util/Json.h"

namespace bundles {

// The list of bundle config factories, one per label, in the order configs are looked up.
class BundleConfigProviderManager {
public:
    // Reads a bundle-configs file:
    //   {"bundleConfigs": [{"label", "providerType", "assetReferences": [{"address", "assetName",
    //    "subObjectName" (optional), "isSceneAsset"}]}]}
    // A config without "assetReferences" has none (null). Throws BundleSystemException naming the
    // faulty entry.
    static BundleConfigProviderManager FromJson(const platform::Json& json);

    const std::vector<std::shared_ptr<AbstractBundleConfigFactory>>& ConfigFactories() const { return configFactories; }

    std::vector<std::shared_ptr<AbstractBundleConfigFactory>> configFactories;
};

}  // namespace bundles
