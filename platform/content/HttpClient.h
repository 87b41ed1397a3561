#pragma once

#include <functional>
#include <string>

#include "platform/tasks/AsyncOperation.h"

namespace platform {

struct HttpResponse {
    long status = 0;     // the HTTP status; 0 when no response came
    std::string body;
    std::string error;   // empty on a transport success (whatever the status)
};

// Outside HttpClient so that it is complete where GetAsync's default argument needs it.
struct HttpRequestOptions {
    long connectTimeoutSeconds = 15;
    long lowSpeedTimeoutSeconds = 15;  // a transfer slower than 1 byte/s for this long fails
    size_t maxBodyBytes = 64u << 20;   // a longer body fails the transfer before it is all in memory
};

// GET requests over HTTP(S) through libcurl. Each request runs on a worker thread of its own; the
// operation completes, and progress is reported, on the main loop at its update step.
class HttpClient {
public:
    using Options = HttpRequestOptions;

    static AsyncOperation<HttpResponse> GetAsync(std::string url, std::function<void(float)> progress = {}, Options options = {});
};

}  // namespace platform
