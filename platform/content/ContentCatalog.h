#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ResourceLocation.h"

namespace platform {

struct ContentBundleInfo {
    std::string id;
    // Where the bundle file is: "{StreamingAssets}/..." for embedded content, or a remote form such as
    // "{RemoteLoadPath.Url}/..." whose placeholders are run-time properties.
    std::string loadPath;
    uint64_t size = 0;
    uint32_t crc = 0;                       // CRC-32 (zlib) of the whole bundle file
    std::vector<std::string> dependencies;  // ids of bundles this one needs
};

struct ContentEntry {
    std::string address;
    std::vector<std::string> labels;
    ContentType type = ContentType::Data;
    std::string dataType;
    std::string bundle;
    std::string path;
};

// The content catalog (JSON): bundles and entries. A key is an address or a label; the locations of
// a key come in entry order.
class ContentCatalog {
public:
    static constexpr const char* kMainCatalogId = "AddressablesMainContentCatalog";

    // Throws ContentError naming what is wrong: bad JSON, a missing or mistyped field, an unknown
    // content type, a duplicate bundle id or address, an entry or dependency naming no bundle.
    // "labels", "dependencies" and "remoteCatalogPath" may be left out; "dataType" is read for data entries only.
    static ContentCatalog Parse(std::string_view json);
    std::string ToJson() const;

    const std::string& Id() const { return id_; }
    // Where the catalog's remote copy is ("{RemoteLoadPath.Url}/catalog.json"); empty: none.
    const std::string& RemoteCatalogPath() const { return remoteCatalogPath_; }
    const std::vector<ContentBundleInfo>& Bundles() const { return bundles_; }
    const std::vector<ContentEntry>& Entries() const { return entries_; }
    const ContentBundleInfo* FindBundle(std::string_view id) const;

    std::vector<ResourceLocation> Locate(std::string_view key) const;
    // The bundles a key needs: those of its entries and their dependencies, each once, in first-use order.
    std::vector<const ContentBundleInfo*> BundlesFor(std::string_view key) const;
    // A bundle and its dependencies, each once, the bundle first; empty for an unknown id.
    std::vector<const ContentBundleInfo*> BundleWithDependencies(std::string_view bundleId) const;

private:
    void AddWithDependencies(const ContentBundleInfo& bundle, std::vector<const ContentBundleInfo*>& out) const;

    std::string id_;
    std::string remoteCatalogPath_;
    std::vector<ContentBundleInfo> bundles_;
    std::vector<ContentEntry> entries_;
};

}  // namespace platform
