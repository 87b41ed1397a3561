/*
 * Answers both interface calls straight from compile-time constants. It holds no state of its own,
 * so instances are interchangeable, and each call builds a new string.
 */
#pragma once

#include <string>

#include "bundles/AssetBundleSetupResolverInterface.h"

namespace bundles {

// The production asset server and bundle version.
class AssetBundleSetupResolverProduction : public AssetBundleSetupResolverInterface {
public:
    static constexpr const char* kHost = "https://assetbundles.example.com/";
    static constexpr const char* kVersion = "1.3.1";

    std::string GetAssetBundleHost() override { return kHost; }
    std::string GetAssetBundleVersion() override { return kVersion; }
};

}  // namespace bundles
