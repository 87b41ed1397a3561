#pragma once

#include <memory>
#include <string>

#include "platform/tasks/TaskOwner.h"
#include "uiframework/IWebImageContainer.h"
#include "uiframework/IWebRequest.h"

namespace uiframework {

// Downloads a picture through the request service and decodes it into a new texture of its own.
// A failure keeps the previous texture, and so does a download that a newer one has overtaken.
class WebImageContainer : public IWebImageContainer, public platform::TaskOwner {
public:
    void Construct(IWebRequest& webRequest);

    // Fails with the request's error, or "not a PNG or JPEG picture" when the bytes do not decode.
    // Without an injected request service the task fails with std::logic_error.
    platform::Task<WebDownloadResult> Download(std::string url) override;
    std::shared_ptr<platform::Texture2D> GetTexture() const override { return localTexture_; }

private:
    IWebRequest* webRequest_ = nullptr;
    std::shared_ptr<platform::Texture2D> localTexture_;
    unsigned downloads_ = 0;  // the newest download's number
};

}  // namespace uiframework
