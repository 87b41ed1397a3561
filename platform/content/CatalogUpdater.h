#pragma once

#include <string>
#include <vector>

#include "platform/content/ContentCatalog.h"
#include "platform/content/RuntimeProperties.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {

// Swaps the catalog for its remote copy once the copy is fetched, parses and carries the same id.
// On any fault the current catalog stays, a log line says why, and the update gives false.
class CatalogUpdater : public TaskOwner {
public:
    CatalogUpdater(ContentCatalog& catalog, RuntimeProperties& properties) : catalog_(catalog), properties_(properties) {}

    // Each of the ids must be the loaded catalog's; a catalog without a remote copy is up to date.
    Task<bool> Update(std::vector<std::string> ids);

private:
    ContentCatalog& catalog_;
    RuntimeProperties& properties_;
};

}  // namespace platform
