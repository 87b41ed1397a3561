/*
 * Sets libcurl up once for the whole process behind a function-local static and turns a failed
 * set-up into an exception.
 */
#include "platform/net/CurlLibrary.h"

#include <curl/curl.h>

#include "platform/net/HttpStreamError.h"

namespace platform {
namespace {

class CurlGlobal {
public:
    CurlGlobal() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~CurlGlobal() {
        // A failed curl_global_init must not be paired with a clean-up.
        if (ready_) curl_global_cleanup();
    }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;

    bool Ready() const { return ready_; }

private:
    const bool ready_;
};

}  // namespace

void RequireCurlLibrary() {
    // Threads that arrive together wait for one construction. A failed result is kept, so later
    // calls throw as well.
    static const CurlGlobal global;
    if (!global.Ready()) throw HttpStreamError(HttpStreamFailure::Transport, "libcurl is not available");
}

}  // namespace platform
