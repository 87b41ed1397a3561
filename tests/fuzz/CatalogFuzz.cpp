// Feeds arbitrary bytes to the content catalog, bundle archive and bundle-config readers. Bad input
// must end in their own errors; a catalog that parses must write out to JSON that parses back to the
// same catalog.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bundles/BundleConfigProviderManager.h"
#include "bundles/BundleSystemException.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentError.h"
#include "platform/util/Json.h"

namespace {

void CheckCatalog(std::string_view bytes) {
    platform::ContentCatalog catalog;
    try {
        catalog = platform::ContentCatalog::Parse(bytes);
    } catch (const platform::ContentError&) {
        return;
    }
    const std::string json = catalog.ToJson();
    if (platform::ContentCatalog::Parse(json).ToJson() != json) __builtin_trap();
    for (const platform::ContentEntry& entry : catalog.Entries()) {
        if (catalog.Locate(entry.address).empty()) __builtin_trap();
        for (const std::string& label : entry.labels) catalog.BundlesFor(label);
        if (catalog.BundlesFor(entry.address).empty()) __builtin_trap();
    }
}

void CheckArchive(std::string_view bytes) {
    try {
        const platform::BundleArchive archive = platform::BundleArchive::Read(std::string(bytes));
        if (archive.Contains("a")) archive.File("a");
    } catch (const platform::ContentError&) {}
}

void CheckBundleConfigs(std::string_view bytes) {
    const std::optional<platform::Json> json = platform::TryParseJson(bytes);
    if (!json) return;
    try {
        bundles::BundleConfigProviderManager::FromJson(*json);
    } catch (const bundles::BundleSystemException&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckCatalog(bytes);
    CheckArchive(bytes);
    CheckBundleConfigs(bytes);
    return 0;
}
