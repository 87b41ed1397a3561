#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/di/Factory.h"
#include "platform/tasks/Task.h"
#include "uiframework/WebDownloadResult.h"

namespace uiframework {

// Downloads pictures and keeps the one asked for last.
class IWebImageContainer {
public:
    // Makes a container for one image to own, so it and its texture go with the image.
    using Factory = platform::Factory<std::unique_ptr<IWebImageContainer>>;

    virtual ~IWebImageContainer() = default;
    virtual platform::Task<WebDownloadResult> Download(std::string url) = 0;
    // The texture of the newest download that succeeded; a download overtaken by a newer one is not
    // kept. Null before the first success.
    virtual std::shared_ptr<platform::Texture2D> GetTexture() const = 0;
};

}  // namespace uiframework
