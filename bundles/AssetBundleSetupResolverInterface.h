#pragma once

#include <string>

namespace bundles {

// Names the asset server and the bundle version the legacy loader uses.
class AssetBundleSetupResolverInterface {
public:
    virtual ~AssetBundleSetupResolverInterface() = default;
    virtual std::string GetAssetBundleHost() = 0;
    virtual std::string GetAssetBundleVersion() = 0;
};

}  // namespace bundles
