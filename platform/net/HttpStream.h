#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/HttpStreamError.h"

namespace platform {

class CurlMulti;

struct HttpStreamOptions {
    // Allowed for the connection and the reply's headers to arrive.
    std::chrono::milliseconds responseTimeout{15000};
    // Allowed for each Read to receive its first byte.
    std::chrono::milliseconds readTimeout{15000};
    // Above 0: the request asks for "Range: bytes=<rangeStart>-".
    int64_t rangeStart = 0;
};

// The first byte and the full length named by a reply's "Content-Range: bytes a-b/n" header;
// fullLength is -1 for "*".
struct ContentRange {
    int64_t first = 0;
    int64_t fullLength = -1;
};

// One HTTP(S) GET whose body the calling thread pulls in pieces, on the engine's libcurl transport
// (CurlEasy, CurlMulti). Open sends the request and returns once the final reply's status and headers
// are known, before the body is read; Read then hands out the body. Redirects are followed. Only Abort
// may be called from another thread. Failures throw HttpStreamError.
class HttpStream {
public:
    HttpStream();
    ~HttpStream();
    HttpStream(const HttpStream&) = delete;
    HttpStream& operator=(const HttpStream&) = delete;

    // Ends any earlier request of this stream first. Throws std::invalid_argument for an empty URL
    // or a time-out that is not positive.
    void Open(const std::string& url, const HttpStreamOptions& options);

    // Of the open reply.
    long Status() const { return status_; }
    // The announced body length; -1 when the reply names none (a chunked body, for example).
    int64_t ContentLength() const { return contentLength_; }
    // The reply's Content-Range, when it has a valid one.
    std::optional<ContentRange> Range() const { return range_; }

    // Copies up to size body bytes into buffer, waiting at most the read time-out for the first of
    // them; 0 at the end of the body.
    size_t Read(char* buffer, size_t size);

    // Any thread: the wait in progress and every later Open and Read fail with Aborted, at once.
    void Abort();

private:
    struct Transfer;

    // Drives the transfer until done() holds, the transfer ends, or the deadline passes.
    template <class Done>
    void Pump(const Done& done, std::chrono::steady_clock::time_point deadline, const char* waitingFor);
    void Close();
    [[noreturn]] void ThrowAborted() const;

    std::unique_ptr<Transfer> transfer_;
    std::atomic<bool> aborted_{false};
    std::mutex wakeMutex_;             // guards wakeTarget_ against Abort from another thread
    CurlMulti* wakeTarget_ = nullptr;  // the open transfer's
    HttpStreamOptions options_;
    long status_ = 0;
    int64_t contentLength_ = -1;
    std::optional<ContentRange> range_;
};

}  // namespace platform
