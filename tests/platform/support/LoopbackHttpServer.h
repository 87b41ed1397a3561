#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::testing {

// A tiny HTTP/1.1 server for tests on 127.0.0.1 and a port the system picks. It answers GET and
// HEAD from a table of paths (the query is ignored), one request per connection, each connection on
// a thread of its own; a missing path is a 404. "Range: bytes=a-b" (or "a-") gets a 206 with
// Content-Range, or a 416 when it lies beyond the body. Each path can also be scripted to misbehave
// (ignore ranges, end short, stall, trickle, send chunked). Everything is settable while it runs.
// The destructor stops it, cutting short any delay, and joins its threads. Throws
// std::runtime_error when it cannot listen.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port><path>"
    std::string Url(std::string_view path) const;

    void SetBody(const std::string& path, std::string body);
    // Answers the path with this status (and its body, if it has one) instead of 200.
    void SetStatus(const std::string& path, int status);
    // Answers the path with a 302 to the target path.
    void SetRedirect(const std::string& path, const std::string& target);
    // Sends the headers and the first half of the path's body at once, the rest after the delay.
    void SetDelay(const std::string& path, std::chrono::milliseconds delay);

    // Answers a range request with the whole body and a 200.
    void SetIgnoreRange(const std::string& path, bool ignore);
    // Answers a satisfiable range request with a 206 from this byte, whatever byte it asked for.
    void SetRangeStart(const std::string& path, size_t first);
    // Announces the whole length but closes the connection after this many body bytes.
    void SetShortBody(const std::string& path, size_t sentBytes);
    // Sends this many body bytes, then nothing until the client hangs up or the server stops.
    void SetStall(const std::string& path, size_t sentBytes);
    // Sends the body with chunked transfer coding and no Content-Length.
    void SetChunked(const std::string& path, bool chunked);
    // Sends the body in pieces of this size, waiting the interval before each piece after the first.
    void SetTrickle(const std::string& path, size_t pieceBytes, std::chrono::milliseconds interval);

    // Requests seen for the path so far, counted as soon as each request is read.
    int RequestCount(const std::string& path) const;
    // The Range header of each request seen for the path, in order; "" for a request without one.
    std::vector<std::string> RangeHeaders(const std::string& path) const;

private:
    struct Route {
        std::shared_ptr<const std::string> body = std::make_shared<const std::string>();  // shared, so serving copies nothing
        int status = 200;
        std::string redirect;
        std::chrono::milliseconds delay{0};
        bool ignoreRange = false;
        size_t rangeStart = SIZE_MAX;  // SIZE_MAX: the asked start
        size_t sentBytes = SIZE_MAX;   // SIZE_MAX: the whole body
        bool stall = false;
        bool chunked = false;
        size_t pieceBytes = 0;  // 0: no trickle
        std::chrono::milliseconds pieceInterval{0};
    };
    struct Reply;

    void Listen();
    void AcceptLoop();
    void Serve(int connection);
    // Waits until the socket is readable (true) or the server stops or the time-out passes (false).
    bool WaitReadable(int socket, int timeoutMilliseconds) const;
    // Waits out the delay (true) unless the server stops first (false).
    bool Sleep(std::chrono::milliseconds delay) const;
    bool SendAll(int connection, std::string_view bytes) const;
    bool SendBody(int connection, const Reply& reply) const;
    bool SendPiece(int connection, std::string_view piece, bool chunked) const;
    void CloseDescriptors();

    int listener_ = -1;
    int wakeRead_ = -1;  // a pipe written once at shutdown, which wakes every wait
    int wakeWrite_ = -1;
    uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::map<std::string, Route, std::less<>> routes_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::string, std::vector<std::string>, std::less<>> ranges_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace platform::testing
