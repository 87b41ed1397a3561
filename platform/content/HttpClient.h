#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpResponse.h"
#include "platform/tasks/AsyncOperation.h"

namespace platform {

// Outside HttpClient so that it is complete where GetAsync's default argument needs it.
struct HttpRequestOptions {
    long connectTimeoutSeconds = 15;
    long lowSpeedTimeoutSeconds = 15;  // a transfer slower than 1 byte/s for this long fails
    size_t maxBodyBytes = 64u << 20;   // a longer body fails the transfer before it is all in memory
};

// GET requests over HTTP(S), on the engine's HTTP worker, which runs them all at once on one thread; the
// operation completes, and progress is reported, on the main loop at its update step.
class HttpClient {
public:
    using Options = HttpRequestOptions;

    static AsyncOperation<HttpResponse> GetAsync(std::string url, std::function<void(float)> progress = {}, Options options = {});
};

}  // namespace platform
