#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/RuntimeProperties.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {

class ApplicationFolders;

using ProgressReport = std::function<void(float)>;

// An operation that completes at the main loop's next turn (within the current update step when one
// is running), so that work awaiting it never completes inside the call that started it. Throws
// std::logic_error when no task scheduler runs.
AsyncOperation<void> NextTurn();

// Opens the bundles of a catalog: a local one from its file, a remote one from the cache or else
// downloaded into it first. Every bundle's size and CRC-32 are checked before its archive is read.
// Concurrent opens of one bundle share one read, and a bundle stays open while anyone holds it.
class BundleLoader : public TaskOwner {
public:
    BundleLoader(const ApplicationFolders& folders, RuntimeProperties& properties) : folders_(folders), properties_(properties) {}

    // The load path with its run-time properties filled in; throws ContentError.
    std::string LoadPathOf(const ContentBundleInfo& bundle) { return properties_.Evaluate(bundle.loadPath); }
    static bool IsRemote(std::string_view path);
    // Throws ContentError when the bytes read from path are not the size and CRC-32 the catalog gives.
    static void CheckBytes(const ContentBundleInfo& bundle, const std::string& path, std::string_view bytes);
    // Remote bundles are cached in persistent data + "/ContentCache".
    BundleCache Cache() const;

    // Throws ContentError naming the bundle and what is wrong with it.
    Task<std::shared_ptr<const BundleArchive>> Open(ContentBundleInfo bundle, ProgressReport progress = {});
    // Fetches a remote bundle into the cache and gives its bytes; throws ContentError.
    Task<std::string> Download(ContentBundleInfo bundle, std::string url, ProgressReport progress = {});

private:
    static std::string KeyOf(const ContentBundleInfo& bundle);
    Task<std::shared_ptr<const BundleArchive>> Read(ContentBundleInfo bundle, ProgressReport progress);
    Task<std::string> BytesOf(ContentBundleInfo bundle, ProgressReport progress);

    const ApplicationFolders& folders_;
    RuntimeProperties& properties_;
    std::map<std::string, std::weak_ptr<const BundleArchive>, std::less<>> open_;
    std::map<std::string, Task<std::shared_ptr<const BundleArchive>>, std::less<>> opening_;
};

}  // namespace platform
