/*
 * Hands the legacy loader its two settings through the resolver interface. Each instance starts
 * with its own copies of the constants, and the getters return further copies, so a caller can
 * change a result without touching the resolver.
 */
#pragma once

#include <string>

#include "bundles/AssetBundleSetupResolverInterface.h"

namespace bundles {

// The development asset server and bundle version.
class AssetBundleSetupResolverDevelopment : public AssetBundleSetupResolverInterface {
public:
    static constexpr const char* kHost = "https://assetbundles-dev.example.com/";
    static constexpr const char* kVersion = "1.3.1";

    // A serialized form of the two settings.
    struct DevelopmentAssetBundleSetupConfiguration {
        std::string host;
        std::string version;

        const std::string& Host() const { return host; }
        const std::string& Version() const { return version; }
    };

    std::string GetAssetBundleHost() override { return _host; }
    std::string GetAssetBundleVersion() override { return _version; }

private:
    // Nothing in the class assigns these members after construction, so repeated calls on one
    // instance give the same values.
    std::string _host = kHost;
    std::string _version = kVersion;
};

}  // namespace bundles
