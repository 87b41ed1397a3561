#include "tools/content-packer/ContentPacker.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"

namespace tools {
namespace {

using platform::Json;
namespace fs = std::filesystem;

// The data files the library reads at start-up, copied as they are.
constexpr const char* kStartupFiles[] = {"GameConfigs.json"};

std::string ReadSource(const fs::path& file) {
    std::optional<std::string> bytes = platform::ReadWholeFile(file);
    if (!bytes) throw PackError("cannot read '" + file.string() + "'");
    return std::move(*bytes);
}

std::string NameOf(const Json& entry, const std::string& address) {
    if (entry.contains("name")) return platform::Require<std::string>(entry, "name");
    return fs::path(address).stem().string();
}

struct PackedBundle {
    Json catalogBundle;
    std::string bytes;
};

// One bundle: its files into the archive, its entries into the catalog.
PackedBundle PackBundle(const Json& source, const fs::path& contentFolder, Json& catalogEntries, std::set<std::string>& addresses,
                        std::map<std::string, std::string>& assetNames) {
    const std::string id = platform::Require<std::string>(source, "id");
    const bool remote = platform::ValueOr<bool>(source, "remote", false);
    std::map<std::string, std::string> files;
    for (const Json& entry : platform::Require<Json>(source, "entries")) {
        const std::string address = platform::Require<std::string>(entry, "address");
        if (!addresses.insert(address).second) throw PackError("the address '" + address + "' is listed twice");
        const std::string type = platform::Require<std::string>(entry, "type");
        Json packed = {{"address", address}, {"labels", platform::ValueOr<Json>(entry, "labels", Json::array())}, {"type", type}, {"bundle", id}};
        if (type == "scene") {
            packed["path"] = address;
        } else {
            const std::string file = platform::Require<std::string>(entry, "file");
            files[file] = ReadSource(contentFolder / file);
            packed["path"] = file;
            if (type == "data") packed["dataType"] = platform::Require<std::string>(entry, "dataType");
        }
        assetNames[address] = NameOf(entry, address);
        catalogEntries.push_back(std::move(packed));
    }
    PackedBundle bundle;
    bundle.bytes = platform::BundleArchive::Write(files);
    const std::string fileName = id + ".bundle";
    bundle.catalogBundle = {{"id", id},
                            {"loadPath", (remote ? "{RemoteLoadPath.Url}/" : "{StreamingAssets}/bundles/") + fileName},
                            {"size", bundle.bytes.size()},
                            {"crc", platform::Crc32(bundle.bytes)},
                            {"dependencies", platform::ValueOr<Json>(source, "dependencies", Json::array())}};
    return bundle;
}

// One config per label, its references in the order the catalog returns the label's locations.
Json BundleConfigs(const platform::ContentCatalog& catalog, const std::map<std::string, std::string>& assetNames) {
    std::vector<std::string> labels;
    for (const auto& entry : catalog.Entries()) {
        for (const std::string& label : entry.labels) {
            if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
        }
    }
    Json configs = Json::array();
    for (const std::string& label : labels) {
        Json references = Json::array();
        for (const platform::ResourceLocation& location : catalog.Locate(label)) {
            references.push_back({{"address", location.primaryKey},
                                  {"assetName", assetNames.at(location.primaryKey)},
                                  {"isSceneAsset", location.type == platform::ContentType::Scene}});
        }
        configs.push_back({{"label", label}, {"providerType", 0}, {"assetReferences", std::move(references)}});
    }
    return Json{{"bundleConfigs", std::move(configs)}};
}

// The pairing by position only holds when every config lists the label's locations in catalog order.
void CheckConfigOrder(const platform::ContentCatalog& catalog, const Json& configs) {
    for (const Json& config : configs.at("bundleConfigs")) {
        const std::string label = config.at("label").get<std::string>();
        const auto locations = catalog.Locate(label);
        const Json& references = config.at("assetReferences");
        if (references.size() != locations.size()) throw PackError("the config of '" + label + "' does not list every location of its label");
        for (size_t i = 0; i < locations.size(); ++i) {
            if (references[i].at("address").get<std::string>() != locations[i].primaryKey) {
                throw PackError("the config of '" + label + "' lists its references out of the catalog's order at " + std::to_string(i));
            }
        }
    }
}

void Write(const fs::path& file, const std::string& bytes) {
    if (!platform::WriteFileAtomically(file, bytes)) throw PackError("cannot write '" + file.string() + "'");
}

}  // namespace

void ContentPacker::Pack(const fs::path& contentFolder, const fs::path& outputFolder) {
    std::string error;
    const std::optional<Json> sources = platform::TryParseJson(ReadSource(contentFolder / kSourcesFile), &error);
    if (!sources) throw PackError(std::string(kSourcesFile) + " is malformed: " + error);

    Json catalogJson;
    std::vector<PackedBundle> bundles;
    std::map<std::string, std::string> assetNames;
    try {
        catalogJson = {{"id", platform::Require<std::string>(*sources, "catalog")}, {"bundles", Json::array()}, {"entries", Json::array()}};
        if (sources->contains("remoteCatalogPath")) catalogJson["remoteCatalogPath"] = platform::Require<std::string>(*sources, "remoteCatalogPath");
        std::set<std::string> addresses;
        for (const Json& source : platform::Require<Json>(*sources, "bundles")) {
            bundles.push_back(PackBundle(source, contentFolder, catalogJson["entries"], addresses, assetNames));
            catalogJson["bundles"].push_back(bundles.back().catalogBundle);
        }
    } catch (const platform::JsonError& bad) {
        throw PackError(std::string(kSourcesFile) + ": " + bad.what());
    }

    platform::ContentCatalog catalog;
    try {
        catalog = platform::ContentCatalog::Parse(platform::DumpJson(catalogJson));
    } catch (const std::exception& bad) {
        throw PackError(std::string("the packed catalog does not check: ") + bad.what());
    }
    const Json configs = BundleConfigs(catalog, assetNames);
    CheckConfigOrder(catalog, configs);

    std::vector<std::pair<fs::path, std::string>> outputs;
    for (const PackedBundle& bundle : bundles) {
        outputs.emplace_back(outputFolder / kBundlesFolder / (bundle.catalogBundle.at("id").get<std::string>() + ".bundle"), bundle.bytes);
    }
    outputs.emplace_back(outputFolder / kCatalogFile, platform::DumpJson(catalogJson, 2));
    outputs.emplace_back(outputFolder / kBundleConfigsFile, platform::DumpJson(configs, 2));
    for (const char* file : kStartupFiles) outputs.emplace_back(outputFolder / file, ReadSource(contentFolder / file));
    for (const auto& [file, bytes] : outputs) Write(file, bytes);
}

}  // namespace tools
