/*
 * Keeps one URL and one updater for the whole process in a function-local static, built on first
 * use. The content system pulls the URL through a registered callback, while UpdateUrl also pushes
 * a change on to the updater.
 */
#include "bundles/RemoteLoadPath.h"

#include <utility>
#include <vector>

#include "platform/content/ContentSystem.h"
#include "platform/util/EngineLog.h"

namespace bundles {
namespace {

struct Stored {
    std::string url;
    ICatalogUpdater* updater = nullptr;
};

Stored& Current() {
    static Stored stored;
    return stored;
}

}  // namespace

const std::string& RemoteLoadPath::Url() { return Current().url; }

void RemoteLoadPath::SetUrl(std::string url) { Current().url = std::move(url); }

void RemoteLoadPath::UpdateUrl(std::string url) {
    Stored& stored = Current();
    // Must be read before the move overwrites the old value: going from empty to "a" stops after
    // storing, while "a" to "b" goes on to the updater, as does "b" to "b".
    const bool first = stored.url.empty();
    stored.url = std::move(url);
    if (first) return;
    if (stored.updater == nullptr) {
        platform::EngineLog::Warning("RemoteLoadPath: no catalog updater is set; the catalog keeps its remote load path");
        return;
    }
    stored.updater->ClearRuntimePropertyCache();
    stored.updater->UpdateCatalogs({kMainCatalogId});
}

void RemoteLoadPath::SetCatalogUpdater(ICatalogUpdater* updater) { Current().updater = updater; }

void RemoteLoadPath::RegisterRuntimeProperty(platform::ContentSystem& content) {
    content.SetRuntimeProperty(kPropertyName, [] { return Url(); });
}

}  // namespace bundles
