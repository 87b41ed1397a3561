#pragma once

#include <string>
#include <utility>

#include "platform/content/HttpClient.h"

namespace uiframework {

// The outcome of a web GET: the body on success, an error text on failure.
struct WebRequestResult {
    bool Result = false;
    std::string Data;  // the response body's bytes
    std::string Error;

    // A response succeeds when the transport did and the status is 2xx. The error text is the
    // transport's, or "HTTP " + status (e.g. "HTTP 404").
    static WebRequestResult FromResponse(platform::HttpResponse response) {
        if (!response.error.empty()) return {false, {}, std::move(response.error)};
        if (response.status < 200 || response.status > 299) return {false, {}, "HTTP " + std::to_string(response.status)};
        return {true, std::move(response.body), {}};
    }
};

}  // namespace uiframework
