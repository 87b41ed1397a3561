#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/tasks/Task.h"
#include "uiframework/WebDownloadResult.h"

namespace uiframework {

// Downloads one picture at a time and keeps the last one decoded.
class IWebImageContainer {
public:
    virtual ~IWebImageContainer() = default;
    virtual platform::Task<WebDownloadResult> Download(std::string url) = 0;
    // The last decoded texture; null before the first success.
    virtual std::shared_ptr<platform::Texture2D> GetTexture() const = 0;
};

}  // namespace uiframework
