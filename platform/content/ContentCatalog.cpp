/*
 * Reads a JSON catalog into checked lists of bundles and entries, writes them back as JSON and
 * answers lookups over them. Parse works through small field readers that throw with the place of
 * the fault, and it reads the bundles first because dependencies and entries are checked against
 * their ids. Lookups scan the lists in order, without an index. The bundle lookups return pointers
 * into bundles_, which hold only while the catalog is neither replaced nor destroyed.
 */
#include "platform/content/ContentCatalog.h"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/content/ContentError.h"
#include "platform/content/ContentTypeNames.h"
#include "platform/util/Json.h"

namespace platform {
namespace {

// Joins place and fault into one message, such as "Content catalog: bundles[2] ('ui'): the field
// 'size' is missing".
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ContentError("Content catalog: " + where + ": " + what); }

const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The reference points into object, which must outlive it.
const Json& Require(const Json& object, const char* key, const std::string& where) {
    const Json* value = Find(object, key);
    if (value == nullptr) Fail(where, std::string("the field '") + key + "' is missing");
    return *value;
}

std::string AsString(const Json& value, const char* key, const std::string& where) {
    if (!value.is_string()) Fail(where, std::string("the field '") + key + "' is not a string");
    return value.get<std::string>();
}

std::string ReadName(const Json& object, const char* key, const std::string& where) {
    std::string text = AsString(Require(object, key, where), key, where);
    if (text.empty()) Fail(where, std::string("the field '") + key + "' is empty");
    return text;
}

// A missing field and an empty string give the same result, but a JSON null is a present value
// that is not a string, so it is refused.
std::string ReadOptionalString(const Json& object, const char* key, const std::string& where) {
    const Json* value = Find(object, key);
    return value == nullptr ? std::string() : AsString(*value, key, where);
}

// Negative numbers and numbers written with a fraction, such as 5.0, do not count as unsigned
// integers and are refused even when their value would fit.
uint64_t ReadUnsigned(const Json& object, const char* key, uint64_t maximum, const std::string& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_number_unsigned() || value.get<uint64_t>() > maximum) {
        Fail(where, std::string("the field '") + key + "' is not an integer from 0 to " + std::to_string(maximum));
    }
    return value.get<uint64_t>();
}

// A missing field gives an empty list, while one item of the wrong type refuses the whole catalog.
// Empty strings are let through.
std::vector<std::string> ReadOptionalStrings(const Json& object, const char* key, const std::string& where) {
    const Json* value = Find(object, key);
    if (value == nullptr) return {};
    if (!value->is_array()) Fail(where, std::string("the field '") + key + "' is not a list");
    std::vector<std::string> texts;
    for (const Json& item : *value) {
        if (!item.is_string()) Fail(where, std::string("the field '") + key + "' holds a value that is not a string");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

const Json& RequireObjects(const Json& object, const char* key) {
    const Json& value = Require(object, key, "the catalog");
    if (!value.is_array()) Fail("the catalog", std::string("the field '") + key + "' is not a list");
    return value;
}

std::string Where(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// The id is read first so that later faults can name the bundle as well as its index.
ContentBundleInfo ReadBundle(const Json& json, const std::string& where) {
    if (!json.is_object()) Fail(where, "is not an object");
    ContentBundleInfo bundle;
    bundle.id = ReadName(json, "id", where);
    const std::string named = where + " ('" + bundle.id + "')";
    bundle.loadPath = ReadName(json, "loadPath", named);
    // Capped at the signed 64-bit maximum, so a size converts to int64_t without changing its
    // value.
    bundle.size = ReadUnsigned(json, "size", std::numeric_limits<int64_t>::max(), named);
    // The range check has already limited the value to 32 bits, so the cast loses nothing.
    bundle.crc = static_cast<uint32_t>(ReadUnsigned(json, "crc", std::numeric_limits<uint32_t>::max(), named));
    bundle.dependencies = ReadOptionalStrings(json, "dependencies", named);
    return bundle;
}

ContentEntry ReadEntry(const Json& json, const std::string& where) {
    if (!json.is_object()) Fail(where, "is not an object");
    ContentEntry entry;
    entry.address = ReadName(json, "address", where);
    const std::string named = where + " ('" + entry.address + "')";
    entry.labels = ReadOptionalStrings(json, "labels", named);
    const std::string typeName = ReadName(json, "type", named);
    const std::optional<ContentType> type = ParseContentType(typeName);
    if (!type) Fail(named, "the content type '" + typeName + "' is unknown");
    entry.type = *type;
    // For other content types dataType stays empty, even when the JSON gives one.
    if (entry.type == ContentType::Data) entry.dataType = ReadName(json, "dataType", named);
    entry.bundle = ReadName(json, "bundle", named);
    entry.path = ReadName(json, "path", named);
    return entry;
}

// Addresses and labels are matched alike, by exact and case-sensitive comparison.
bool HasKey(const ContentEntry& entry, std::string_view key) {
    return entry.address == key || std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end();
}

}  // namespace

// The catalog is built in a local object, so a throw at any point gives the caller nothing half
// read. JSON syntax errors are turned into ContentError, leaving callers one type to catch.
ContentCatalog ContentCatalog::Parse(std::string_view json) {
    Json root;
    try {
        root = ParseJson(json);
    } catch (const JsonError& error) {
        throw ContentError(std::string("Content catalog: ") + error.what());
    }
    if (!root.is_object()) Fail("the catalog", "is not a JSON object");

    ContentCatalog catalog;
    catalog.id_ = ReadName(root, "id", "the catalog");
    catalog.remoteCatalogPath_ = ReadOptionalString(root, "remoteCatalogPath", "the catalog");

    std::set<std::string, std::less<>> bundleIds;
    const Json& bundles = RequireObjects(root, "bundles");
    for (size_t i = 0; i < bundles.size(); ++i) {
        ContentBundleInfo bundle = ReadBundle(bundles[i], Where("bundles", i));
        // insert gives false in second when the id is in the set already, which makes the set both
        // the duplicate check and the lookup for the checks below.
        if (!bundleIds.insert(bundle.id).second) Fail(Where("bundles", i), "the bundle id '" + bundle.id + "' is used twice");
        catalog.bundles_.push_back(std::move(bundle));
    }
    // Runs only after all bundles are read, so a bundle may depend on one listed after it. Cycles
    // are not refused here; AddWithDependencies copes with them.
    for (const ContentBundleInfo& bundle : catalog.bundles_) {
        for (const std::string& dependency : bundle.dependencies) {
            if (!bundleIds.contains(dependency)) {
                Fail("the bundle '" + bundle.id + "'", "its dependency '" + dependency + "' is not a bundle of the catalog");
            }
        }
    }

    std::set<std::string, std::less<>> addresses;
    const Json& entries = RequireObjects(root, "entries");
    for (size_t i = 0; i < entries.size(); ++i) {
        ContentEntry entry = ReadEntry(entries[i], Where("entries", i));
        const std::string named = Where("entries", i) + " ('" + entry.address + "')";
        if (!addresses.insert(entry.address).second) Fail(named, "the address is used twice");
        if (!bundleIds.contains(entry.bundle)) Fail(named, "the bundle '" + entry.bundle + "' is not a bundle of the catalog");
        catalog.entries_.push_back(std::move(entry));
    }
    return catalog;
}

// Empty labels and dependencies are written as empty lists, whereas dataType is written for data
// entries only and remoteCatalogPath only when it is set, matching what Parse accepts.
std::string ContentCatalog::ToJson() const {
    Json bundles = Json::array();
    for (const ContentBundleInfo& bundle : bundles_) {
        bundles.push_back({{"id", bundle.id},
                           {"loadPath", bundle.loadPath},
                           {"size", bundle.size},
                           {"crc", bundle.crc},
                           {"dependencies", bundle.dependencies}});
    }
    Json entries = Json::array();
    for (const ContentEntry& entry : entries_) {
        Json json = {{"address", entry.address}, {"labels", entry.labels}, {"type", ContentTypeName(entry.type)}};
        if (entry.type == ContentType::Data) json["dataType"] = entry.dataType;
        json["bundle"] = entry.bundle;
        json["path"] = entry.path;
        entries.push_back(std::move(json));
    }
    Json root = {{"id", id_}};
    if (!remoteCatalogPath_.empty()) root["remoteCatalogPath"] = remoteCatalogPath_;
    root["bundles"] = std::move(bundles);
    root["entries"] = std::move(entries);
    return DumpJson(root, 2);
}

// Gives null for an unknown id.
const ContentBundleInfo* ContentCatalog::FindBundle(std::string_view id) const {
    const auto it = std::find_if(bundles_.begin(), bundles_.end(), [&](const ContentBundleInfo& bundle) { return bundle.id == id; });
    return it == bundles_.end() ? nullptr : &*it;
}

std::vector<ResourceLocation> ContentCatalog::Locate(std::string_view key) const {
    std::vector<ResourceLocation> locations;
    // Parse refuses empty addresses but not empty labels, so without this an empty key could match
    // an entry.
    if (key.empty()) return locations;
    for (const ContentEntry& entry : entries_) {
        // An entry is added once even when the key is both its address and one of its labels.
        if (HasKey(entry, key)) locations.push_back({entry.address, entry.type, entry.dataType, entry.bundle, entry.path});
    }
    return locations;
}

std::vector<const ContentBundleInfo*> ContentCatalog::BundlesFor(std::string_view key) const {
    std::vector<const ContentBundleInfo*> bundles;
    if (key.empty()) return bundles;
    for (const ContentEntry& entry : entries_) {
        if (!HasKey(entry, key)) continue;
        // The same list is passed for each entry, so shared bundles are not repeated: with entries
        // in A and B that both depend on C, the result is A, C, B.
        if (const ContentBundleInfo* bundle = FindBundle(entry.bundle)) AddWithDependencies(*bundle, bundles);
    }
    return bundles;
}

std::vector<const ContentBundleInfo*> ContentCatalog::BundleWithDependencies(std::string_view bundleId) const {
    std::vector<const ContentBundleInfo*> bundles;
    if (const ContentBundleInfo* bundle = FindBundle(bundleId)) AddWithDependencies(*bundle, bundles);
    return bundles;
}

// Depth first with a stack of its own, each bundle once, so long chains and cycles are safe.
void ContentCatalog::AddWithDependencies(const ContentBundleInfo& bundle, std::vector<const ContentBundleInfo*>& out) const {
    std::vector<const ContentBundleInfo*> pending{&bundle};
    while (!pending.empty()) {
        const ContentBundleInfo* next = pending.back();
        pending.pop_back();
        // Tested when a bundle is taken off the stack, because it can be pushed several times
        // before its first visit. The test also covers bundles that earlier calls put in out.
        if (std::find(out.begin(), out.end(), next) != out.end()) continue;
        out.push_back(next);
        // Pushed in reverse so that the first dependency is popped first. If A needs B and C, and
        // B needs D, the stack yields A, B, D, C.
        for (auto it = next->dependencies.rbegin(); it != next->dependencies.rend(); ++it) {
            if (const ContentBundleInfo* dependency = FindBundle(*it)) pending.push_back(dependency);
        }
    }
}

}  // namespace platform
