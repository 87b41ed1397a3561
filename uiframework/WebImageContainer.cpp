/*
 * Fetches bytes through the request service, decodes them and keeps the texture for GetTexture.
 */
#include "uiframework/WebImageContainer.h"

#include <stdexcept>
#include <utility>

namespace uiframework {

void WebImageContainer::Construct(IWebRequest& webRequest) { webRequest_ = &webRequest; }

platform::Task<WebDownloadResult> WebImageContainer::Download(std::string url) {
    if (!webRequest_) throw std::logic_error("WebImageContainer.Download: no web request service was injected");
    const unsigned download = ++downloads_;
    WebRequestResult response = co_await webRequest_->Get(url);
    if (!response.Result) co_return WebDownloadResult{false, std::move(response.Error)};
    std::shared_ptr<platform::Texture2D> texture = platform::Texture2D::Decode(response.Data, url);
    if (!texture) co_return WebDownloadResult{false, "not a PNG or JPEG picture"};
    // If download 1 finishes after 2 has started, it drops its texture yet still reports success,
    // so a caller with overlapping downloads must track which is newest, as WebImage does.
    if (download == downloads_) localTexture_ = std::move(texture);
    co_return WebDownloadResult{true, {}};
}

}  // namespace uiframework
