/*
 * Answers a request from the cache when it can, and otherwise downloads and stores the response
 * under its URL. Overlapping requests for the same uncached URL each download it, since storing
 * happens after the wait.
 */
#include "uiframework/MockWebRequestSystem.h"

#include <stdexcept>
#include <utility>

#include "platform/content/HttpClient.h"

namespace uiframework {

void MockWebRequestSystem::Construct(ICache& cache) { cache_ = &cache; }

platform::Task<WebRequestResult> MockWebRequestSystem::Get(std::string url) {
    if (!cache_) throw std::logic_error("MockWebRequestSystem.Get: no cache was injected");
    WebRequestResult result;
    if (url.empty()) {
        result.Error = "the URL is empty";
        co_return result;
    }
    if (cache_->TryGet(url, result.Data)) {
        result.Result = true;
        co_return result;
    }
    result = WebRequestResult::FromResponse(co_await platform::HttpClient::GetAsync(url));
    // Failures are not stored, so the next request for the URL tries the network again.
    if (result.Result) cache_->Add(url, result.Data);
    co_return result;
}

}  // namespace uiframework
