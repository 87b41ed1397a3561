#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bundles/ICatalogUpdater.h"
#include "platform/content/ContentSystem.h"

namespace bundles {

// Updates the catalogs of a content system, which must outlive it.
class ContentCatalogUpdater final : public ICatalogUpdater {
public:
    explicit ContentCatalogUpdater(platform::ContentSystem& content) : content_(content) {}

    void ClearRuntimePropertyCache() override { content_.ClearRuntimePropertyCache(); }
    void UpdateCatalogs(std::vector<std::string> catalogIds) override { content_.UpdateCatalogs(std::move(catalogIds), true); }

private:
    platform::ContentSystem& content_;
};

}  // namespace bundles
