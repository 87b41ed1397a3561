#pragma once

#include <string>

#include "bundles/ICatalogUpdater.h"

namespace platform {
class ContentSystem;
}

namespace bundles {

// The process-wide remote content URL from the host's launch message. The content catalog's remote
// load paths read it through the run-time property "RemoteLoadPath.Url". Main thread only.
class RemoteLoadPath {
public:
    static constexpr const char* kPropertyName = "RemoteLoadPath.Url";
    static constexpr const char* kMainCatalogId = "AddressablesMainContentCatalog";

    // Empty until first set.
    static const std::string& Url();
    // Only stores the value.
    static void SetUrl(std::string url);

    // Stores url. Unless it is the first value (the old one was empty), clears the run-time property
    // cache and starts an update of the main catalog without waiting for it; without a catalog
    // updater only a warning is logged.
    static void UpdateUrl(std::string url);

    // Who updates the catalog; null: nobody. Not owned: it must stay alive while it is set.
    static void SetCatalogUpdater(ICatalogUpdater* updater);

    // Registers "RemoteLoadPath.Url" on the content system as a run-time property that reads Url.
    static void RegisterRuntimeProperty(platform::ContentSystem& content);
};

}  // namespace bundles
