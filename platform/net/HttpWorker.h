#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/CurlMulti.h"
#include "platform/net/HttpGet.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// GETs whose bodies are kept in memory, all driven at once by one worker thread on one multi handle.
// Start and Cancel may be called from any thread. The listener's calls run on the worker and must not
// call back into it; a listener that throws loses only that report.
class HttpWorker {
public:
    using Id = uint64_t;

    struct Listener {
        // The share of the final reply's body received so far (when its length is known), in steps of
        // at least 1% and ending at 1, each before done.
        std::function<void(float)> progress;
        // The one last call, whether the transfer succeeded or not.
        std::function<void(HttpResponse)> done;
    };

    // The process's worker. libcurl's transfers are process-wide anyway, and the worker keeps nothing of
    // an engine: whatever a request reaches is its listener's. Throws what the constructor throws.
    static HttpWorker& Shared();

    // Throws HttpStreamError (Transport) when libcurl cannot be set up, std::system_error when the
    // thread cannot start.
    HttpWorker();
    // Ends every transfer in flight without a report.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Throws HttpStreamError (Transport) when libcurl cannot set up the transfer.
    Id Start(HttpGet get, Listener listener);
    // Once this returns, no call of the transfer's listener is running or will run. Unknown and ended
    // transfers are ignored.
    void Cancel(Id id);

private:
    struct Transfer;

    void Run() noexcept;
    // Adds the transfers started since the last round and lets go of the cancelled ones; false once
    // the worker stops.
    bool TakeRequests();
    void Finish(const CurlMulti::Ended& ended);
    void FailAll(const char* reason) noexcept;

    CurlMulti multi_;
    std::mutex mutex_;                                   // guards transfers_, nextId_ and stopping_
    std::map<Id, std::unique_ptr<Transfer>> transfers_;  // started and not yet ended; only the worker erases
    Id nextId_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
