/*
 * Lets callers fetch a URL asynchronously without depending on how the request is answered.
 */
#pragma once

#include <string>

#include "platform/tasks/Task.h"
#include "uiframework/WebRequestResult.h"

namespace uiframework {

// Web GET requests.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    virtual platform::Task<WebRequestResult> Get(std::string url) = 0;
};

}  // namespace uiframework
