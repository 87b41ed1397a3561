/*
 * Replaces the loaded catalog with its remote copy in one coroutine of successive checks. The ids
 * are compared, the remote path is evaluated, and the download is parsed into a separate object,
 * so catalog_ is untouched until the last check has passed. A result of true also covers having
 * nothing to fetch: no remote path, or one that is not an HTTP address.
 */
#include "platform/content/CatalogUpdater.h"

#include <optional>

#include "platform/content/BundleLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentMessages.h"
#include "platform/content/HttpClient.h"
#include "platform/util/EngineLog.h"

namespace platform {

Task<bool> CatalogUpdater::Update(std::vector<std::string> ids) {
    co_await NextTurn();
    const std::string context = "UpdateCatalogs";
    // An empty list passes this loop and updates the loaded catalog.
    for (const std::string& id : ids) {
        if (id != catalog_.Id()) {
            LogContentError(context, "no catalog " + Quoted(id) + " is loaded");
            co_return false;
        }
    }
    if (catalog_.RemoteCatalogPath().empty()) co_return true;
    std::string url;
    try {
        url = properties_.Evaluate(catalog_.RemoteCatalogPath());
    } catch (const ContentError& error) {
        LogContentError(context, error.what());
        co_return false;
    }
    if (!BundleLoader::IsRemote(url)) co_return true;

    const HttpResponse response = co_await HttpClient::GetAsync(url);
    if (!response.error.empty() || response.status != 200) {
        const std::string reason = response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error;
        LogContentError(context, "the catalog from " + Quoted(url) + " cannot be fetched (" + reason + "); the current catalog stays");
        co_return false;
    }
    std::optional<ContentCatalog> remote;
    try {
        remote = ContentCatalog::Parse(response.body);
    } catch (const ContentError& error) {
        LogContentError(context, "the catalog from " + Quoted(url) + " is refused (" + error.what() + "); the current catalog stays");
        co_return false;
    }
    if (remote->Id() != catalog_.Id()) {
        LogContentError(context, "the catalog from " + Quoted(url) + " is " + Quoted(remote->Id()) + ", not " + Quoted(catalog_.Id()) +
                                     "; the current catalog stays");
        co_return false;
    }
    // The bundle and entry lists are replaced here, so pointers and references into the old ones,
    // such as those from FindBundle, must not be kept across an update.
    catalog_ = std::move(*remote);
    EngineLog::Log("ContentSystem: the catalog " + Quoted(catalog_.Id()) + " is updated from " + Quoted(url));
    co_return true;
}

}  // namespace platform
