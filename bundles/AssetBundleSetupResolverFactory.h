/*
 * Decides in one place which resolver callers get. They receive a new object that they alone own,
 * typed as the interface, so a different choice here needs no change in their code.
 */
#pragma once

#include <memory>

#include "bundles/AssetBundleSetupResolverDevelopment.h"
#include "bundles/AssetBundleSetupResolverInterface.h"

namespace bundles {

class AssetBundleSetupResolverFactory {
public:
    AssetBundleSetupResolverFactory() = delete;

    // Always the development resolver.
    static std::unique_ptr<AssetBundleSetupResolverInterface> CreateAssetBundleSetupResolver() {
        return std::make_unique<AssetBundleSetupResolverDevelopment>();
    }
};

}  // namespace bundles
