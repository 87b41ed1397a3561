#pragma once

#include <string>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "uiframework/ICache.h"
#include "uiframework/IWebRequest.h"

namespace uiframework {

// GET requests over HttpClient, answered from the cache when it holds the URL. Only successful
// bodies are cached, so overlapping requests for one URL each go to the network. Requests still
// running when the system is destroyed end with it and never resume their awaiters.
class MockWebRequestSystem : public IWebRequest, public platform::TaskOwner {
public:
    void Construct(ICache& cache);

    // A failure is a result with Result false and the error text: the transport's, "HTTP " + status
    // for a status outside 2xx, or "the URL is empty". Without an injected cache the task fails with
    // std::logic_error.
    platform::Task<WebRequestResult> Get(std::string url) override;

private:
    ICache* cache_ = nullptr;
};

}  // namespace uiframework
