#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/BundleLoader.h"
#include "platform/content/ContentCatalog.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {

// The remote bundles a key needs, against the cache of downloaded bundles: the bytes still to
// download, their download, their removal. A download or removal that fails says why in a log line
// and gives false; every operation completes on the main loop.
class RemoteDependencies : public TaskOwner {
public:
    RemoteDependencies(const ContentCatalog& catalog, BundleLoader& bundles) : catalog_(catalog), bundles_(bundles) {}

    // Throws ContentError for an unknown key.
    Task<int64_t> DownloadSize(std::string key);
    // Fetches the bundles that are not cached yet; the progress is the fraction of their bytes done.
    Task<bool> Download(std::string key, ProgressReport progress);
    Task<bool> Clear(std::string key);

private:
    // With their URLs; throws ContentError for an unknown key.
    std::vector<std::pair<ContentBundleInfo, std::string>> RemoteBundlesFor(const std::string& key);

    const ContentCatalog& catalog_;
    BundleLoader& bundles_;
};

}  // namespace platform
