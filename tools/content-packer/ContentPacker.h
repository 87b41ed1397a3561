#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tools {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Packs the content sources (ContentSources.json and the files it names) into a streaming-assets
// folder: one bundle file per bundle, the catalog, the bundle configs generated from the catalog
// (one per label, its references in the catalog's order) and the data files the library reads at
// start-up. Throws PackError naming what is wrong; nothing is written then.
class ContentPacker {
public:
    static constexpr const char* kSourcesFile = "ContentSources.json";
    static constexpr const char* kCatalogFile = "catalog.json";
    static constexpr const char* kBundleConfigsFile = "BundleConfigs.json";
    static constexpr const char* kBundlesFolder = "bundles";

    static void Pack(const std::filesystem::path& contentFolder, const std::filesystem::path& outputFolder);
};

}  // namespace tools
