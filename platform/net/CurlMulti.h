#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>

namespace platform {

class CurlEasy;

// A libcurl multi handle, which drives its transfers on the thread that calls Perform and Poll. Only
// Wake may be called from another thread. Internal to the engine's HTTP code.
class CurlMulti {
public:
    // A transfer that libcurl has finished with.
    struct Ended {
        CURL* easy;
        CURLcode result;
    };

    static constexpr std::chrono::milliseconds kMaxWait{1000};

    // Throws HttpStreamError (Transport) when libcurl cannot make the handle.
    CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // A transfer must be removed before it is destroyed, and before this handle is.
    CURLMcode Add(CurlEasy& easy);
    void Remove(CurlEasy& easy);

    // Moves every transfer as far as it can go without waiting.
    CURLMcode Perform();
    // The next transfer that ended during an earlier Perform, if any.
    std::optional<Ended> NextEnded();
    // Waits until a transfer can move, Wake is called, or the wait is over; never longer than
    // kMaxWait, so that a missed wake-up costs little.
    CURLMcode Poll(std::chrono::milliseconds wait);
    // Any thread: ends the Poll in progress, or else the next one, at once.
    void Wake();

private:
    struct Cleanup {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    std::unique_ptr<CURLM, Cleanup> multi_;
};

}  // namespace platform
