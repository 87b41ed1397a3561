#pragma once

#include <string>
#include <vector>

namespace bundles {

// What a new remote load path asks of the content system.
class ICatalogUpdater {
public:
    virtual ~ICatalogUpdater() = default;
    virtual void ClearRuntimePropertyCache() = 0;
    // Starts the update of the catalogs without waiting for it; the update releases itself when it ends.
    virtual void UpdateCatalogs(std::vector<std::string> catalogIds) = 0;
};

}  // namespace bundles
