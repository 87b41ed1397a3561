/*
 * Answers HTTP requests on the loopback interface from a table of routes whose replies can be
 * delayed, cut short, stalled, chunked or redirected. One thread accepts connections and starts a
 * thread for each, which reads a single request, copies its route under the mutex, sends the reply
 * and closes. The routes, request counts, recorded ranges and connection threads share that mutex.
 * A pipe stops everything: every blocking wait also polls its read end, so the byte the destructor
 * writes ends them all before the threads are joined.
 */
#include "tests/platform/support/LoopbackHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::testing {
namespace {

constexpr size_t kMaxRequestBytes = 64 * 1024;
// Bounds each wait for more request bytes, not the whole request, so a client that keeps sending
// small pieces can take longer.
constexpr int kReadTimeoutMilliseconds = 5000;

// Reads errno, so it has to be called directly after the failing call, before another one can
// overwrite it.
[[noreturn]] void ThrowSystemError(const char* what) {
    throw std::runtime_error(std::string("LoopbackHttpServer: ") + what + ": " + std::strerror(errno));
}

const char* ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 416:
            return "Range Not Satisfiable";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Accepts only text that is a decimal number from end to end: "12" gives 12, while "", "12x", "-1"
// and a value too large for size_t give nothing.
std::optional<size_t> ParseNumber(std::string_view text) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct Request {
    std::string method;
    std::string path;   // without the query
    std::string range;  // the Range header's value, or empty
};

// Expects the head to contain the blank line that ends it, which Serve waits for, so the first
// line end is always found. Gives nothing if the request line lacks its two spaces.
std::optional<Request> ParseRequest(std::string_view head) {
    const size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const size_t firstSpace = line.find(' ');
    const size_t secondSpace = line.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) return std::nullopt;

    Request request;
    request.method = std::string(line.substr(0, firstSpace));
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request.path = std::string(target.substr(0, target.find('?')));

    size_t start = lineEnd + 2;
    while (start < head.size()) {
        // Without a further line end, find gives npos and the minimum takes the rest of the head;
        // the next start then lies past the end and the loop stops.
        const size_t end = std::min(head.find("\r\n", start), head.size());
        const std::string_view header = head.substr(start, end - start);
        const size_t colon = header.find(':');
        // Header names are case-insensitive in HTTP. If the header is repeated, the last one wins.
        if (colon != std::string_view::npos && Lowercase(header.substr(0, colon)) == "range") {
            std::string_view value = header.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            request.range = std::string(value);
        }
        start = end + 2;
    }
    return request;
}

// The inclusive byte span a single "bytes=" range asks of a body of this size.
enum class RangeKind { Whole, Partial, Unsatisfiable };
struct RangeAnswer {
    RangeKind kind = RangeKind::Whole;
    size_t first = 0;
    size_t last = 0;
};

// Ranges that are malformed, name several spans or run backwards count as absent and give the
// whole body. For 10 bytes, "bytes=2-50" gives 2 to 9, "bytes=10-" is unsatisfiable and
// "bytes=5-2" gives everything.
RangeAnswer AnswerRange(std::string_view rangeHeader, size_t size) {
    constexpr std::string_view prefix = "bytes=";
    if (!rangeHeader.starts_with(prefix)) return {};
    rangeHeader.remove_prefix(prefix.size());
    const size_t dash = rangeHeader.find('-');
    if (dash == std::string_view::npos || rangeHeader.find(',') != std::string_view::npos) return {};
    const std::string_view from = rangeHeader.substr(0, dash);
    const std::string_view to = rangeHeader.substr(dash + 1);

    if (from.empty()) {  // "-n": the last n bytes
        const std::optional<size_t> count = ParseNumber(to);
        if (!count) return {};
        if (*count == 0 || size == 0) return {RangeKind::Unsatisfiable};
        // A count above the size is clamped, which keeps the subtraction from wrapping: of 10
        // bytes, "-4" gives 6 to 9 and "-20" gives 0 to 9.
        return {RangeKind::Partial, size - std::min(*count, size), size - 1};
    }
    const std::optional<size_t> first = ParseNumber(from);
    if (!first) return {};
    // Also catches every start in an empty body, so size - 1 below cannot wrap.
    if (*first >= size) return {RangeKind::Unsatisfiable};
    const std::optional<size_t> last = to.empty() ? std::optional<size_t>(size - 1) : ParseNumber(to);
    if (!last || *last < *first) return {};
    return {RangeKind::Partial, *first, std::min(*last, size - 1)};
}

}  // namespace

// What one request is answered with; the body views the route's shared text or a literal.
struct LoopbackHttpServer::Reply {
    // Shares ownership of the text that body views, so replacing the route's body during a slow
    // reply does not free it.
    std::shared_ptr<const std::string> keepAlive;
    std::string_view body;
    const Route* route = nullptr;  // null for answers that are not a route's own
};

LoopbackHttpServer::LoopbackHttpServer() {
    try {
        Listen();
        // Started last, since the thread uses the listener and the pipe that Listen sets up.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    } catch (...) {
        // The destructor does not run when a constructor throws, so descriptors opened before the
        // failure are closed here.
        CloseDescriptors();
        throw;
    }
}

void LoopbackHttpServer::Listen() {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) ThrowSystemError("pipe");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) ThrowSystemError("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so servers running side by side do not collide;
    // getsockname below reads back which it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) ThrowSystemError("bind");
    if (::listen(listener_, 16) != 0) ThrowSystemError("listen");
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) ThrowSystemError("getsockname");
    port_ = ntohs(address.sin_port);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (acceptor_.joinable()) {
        const char stop = 's';
        // Nothing reads this byte, so the pipe stays readable and wakes every waiting thread, not
        // just the first.
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &stop, 1);
        // Once the acceptor has ended, no further connection thread can be added, so the list
        // taken below is complete.
        acceptor_.join();
    }
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    // Joined without holding the mutex, because a connection thread may still need it to look up
    // its route.
    for (std::thread& connection : connections) connection.join();
    CloseDescriptors();
}

void LoopbackHttpServer::CloseDescriptors() {
    for (int* descriptor : {&listener_, &wakeRead_, &wakeWrite_}) {
        if (*descriptor >= 0) ::close(*descriptor);
        *descriptor = -1;
    }
}

// The path is appended as it is, so it needs its leading slash.
std::string LoopbackHttpServer::Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

// Like the other setters, creates the route if it is new and affects only requests looked up
// afterwards; a reply under way keeps its own copy.
void LoopbackHttpServer::SetBody(const std::string& path, std::string body) {
    auto shared = std::make_shared<const std::string>(std::move(body));
    std::lock_guard lock(mutex_);
    routes_[path].body = std::move(shared);
}

void LoopbackHttpServer::SetStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    routes_[path].status = status;
}

// A non-empty target takes precedence over the route's status and body; an empty one turns the
// redirect off.
void LoopbackHttpServer::SetRedirect(const std::string& path, const std::string& target) {
    std::lock_guard lock(mutex_);
    routes_[path].redirect = target;
}

void LoopbackHttpServer::SetDelay(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    routes_[path].delay = delay;
}

void LoopbackHttpServer::SetIgnoreRange(const std::string& path, bool ignore) {
    std::lock_guard lock(mutex_);
    routes_[path].ignoreRange = ignore;
}

// Makes partial replies start at this byte instead of the one asked for; SIZE_MAX turns this off.
void LoopbackHttpServer::SetRangeStart(const std::string& path, size_t first) {
    std::lock_guard lock(mutex_);
    routes_[path].rangeStart = first;
}

// Shares its byte limit with SetStall, so the later call of the two decides both the limit and
// whether the connection is then held open.
void LoopbackHttpServer::SetShortBody(const std::string& path, size_t sentBytes) {
    std::lock_guard lock(mutex_);
    routes_[path].sentBytes = sentBytes;
    routes_[path].stall = false;
}

void LoopbackHttpServer::SetStall(const std::string& path, size_t sentBytes) {
    std::lock_guard lock(mutex_);
    routes_[path].sentBytes = sentBytes;
    routes_[path].stall = true;
}

void LoopbackHttpServer::SetChunked(const std::string& path, bool chunked) {
    std::lock_guard lock(mutex_);
    routes_[path].chunked = chunked;
}

void LoopbackHttpServer::SetTrickle(const std::string& path, size_t pieceBytes, std::chrono::milliseconds interval) {
    std::lock_guard lock(mutex_);
    routes_[path].pieceBytes = pieceBytes;
    routes_[path].pieceInterval = interval;
}

// Holds one entry per parsed request, in order, with an empty string for a request that had no
// Range header.
std::vector<std::string> LoopbackHttpServer::RangeHeaders(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = ranges_.find(path);
    return found == ranges_.end() ? std::vector<std::string>() : found->second;
}

// Counts a request before its reply is sent, and includes unknown paths and refused methods.
int LoopbackHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

void LoopbackHttpServer::AcceptLoop() {
    while (WaitReadable(listener_, -1)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Held while the thread is created and stored; a new thread that reaches its route lookup
        // early just waits for it.
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            Serve(connection);
            ::close(connection);
        });
    }
}

void LoopbackHttpServer::Serve(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        // The size is checked before each read, so the head can exceed the limit by at most one
        // buffer. Too much data, a timeout or a stop closes the connection without an answer.
        if (head.size() > kMaxRequestBytes || !WaitReadable(connection, kReadTimeoutMilliseconds)) return;
        const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
        if (received <= 0) return;
        head.append(buffer, static_cast<size_t>(received));
    }
    const std::optional<Request> request = ParseRequest(head);
    if (!request) return;

    // A copy, so the reply can be sent slowly without holding the mutex or seeing later changes to
    // the route.
    std::optional<Route> route;
    {
        std::lock_guard lock(mutex_);
        ++counts_[request->path];
        ranges_[request->path].push_back(request->range);
        if (const auto found = routes_.find(request->path); found != routes_.end()) route = found->second;
    }

    int status = 200;
    Reply reply;
    std::string extraHeaders;
    if (request->method != "GET" && request->method != "HEAD") {
        status = 405;
    } else if (!route) {
        status = 404;
        reply.body = "not found";
    } else if (!route->redirect.empty()) {
        status = 302;
        extraHeaders = "Location: " + route->redirect + "\r\n";
    } else {
        status = route->status;
        reply.keepAlive = route->body;
        reply.body = *route->body;
        reply.route = &*route;
        const std::string_view asked = route->ignoreRange ? std::string_view() : std::string_view(request->range);
        // Ranges apply only to routes with status 200; any other status sends its body whole.
        RangeAnswer range = status == 200 ? AnswerRange(asked, reply.body.size()) : RangeAnswer{};
        if (range.kind == RangeKind::Partial && route->rangeStart != SIZE_MAX) {
            // Clamped to the last byte so that at least one byte remains. With 10 bytes, a request
            // for "bytes=4-" and a start of 2, the reply is bytes 2 to 9.
            range.first = std::min(route->rangeStart, range.last);
        }
        if (range.kind == RangeKind::Partial) {
            status = 206;
            extraHeaders = "Content-Range: bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" +
                           std::to_string(reply.body.size()) + "\r\n";
            reply.body = reply.body.substr(range.first, range.last - range.first + 1);
        } else if (range.kind == RangeKind::Unsatisfiable) {
            status = 416;
            extraHeaders = "Content-Range: bytes */" + std::to_string(reply.body.size()) + "\r\n";
            reply.body = {};
        }
    }

    const bool chunked = reply.route && reply.route->chunked;
    // Taken from the full reply, before HEAD empties it and before SendBody applies the byte
    // limit, so a shortened body arrives with fewer bytes than announced.
    const std::string length = chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    const std::string headers = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
                                "\r\nContent-Type: application/octet-stream\r\n" + length + "Connection: close\r\n" + extraHeaders + "\r\n";
    if (request->method == "HEAD") reply.body = {};
    if (!SendAll(connection, headers) || !SendBody(connection, reply)) return;
    if (reply.route && reply.route->stall) WaitReadable(connection, -1);  // until the client hangs up or the server stops
}

bool LoopbackHttpServer::SendBody(int connection, const Reply& reply) const {
    const Route plain;
    const Route& route = reply.route ? *reply.route : plain;
    const std::string_view body = reply.body.substr(0, std::min(route.sentBytes, reply.body.size()));
    // The delay sends the first half at once and the rest after it; a trickle sends equal pieces.
    const bool delayed = route.delay.count() > 0 && !body.empty();
    // A delay takes precedence over a trickle. Ten bytes with a delay go out as 5, a pause and 5;
    // in pieces of 4 they go out as 4, 4 and 2 with a pause between them.
    const size_t first = delayed ? reply.body.size() / 2 : route.pieceBytes > 0 ? route.pieceBytes : body.size();
    const size_t piece = delayed ? body.size() : route.pieceBytes > 0 ? route.pieceBytes : body.size();
    const std::chrono::milliseconds interval = delayed ? route.delay : route.pieceInterval;

    size_t sent = std::min(first, body.size());
    if (!SendPiece(connection, body.substr(0, sent), route.chunked)) return false;
    while (sent < body.size()) {
        if (!Sleep(interval)) return false;
        const size_t count = std::min(piece, body.size() - sent);
        if (!SendPiece(connection, body.substr(sent, count), route.chunked)) return false;
        sent += count;
    }
    const bool whole = body.size() == reply.body.size();
    // The closing chunk is left out when the body was cut short, so the client can tell that a
    // chunked reply is incomplete.
    return !(route.chunked && whole) || SendAll(connection, "0\r\n\r\n");
}

bool LoopbackHttpServer::SendPiece(int connection, std::string_view piece, bool chunked) const {
    // An empty chunk would mark the end of a chunked body. One can come up here when a delayed
    // one-byte body is halved to nothing.
    if (piece.empty()) return true;
    if (!chunked) return SendAll(connection, piece);
    char size[32];
    // Chunk sizes are hexadecimal: 26 bytes are announced as "1a".
    const int length = std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
    return SendAll(connection, std::string_view(size, static_cast<size_t>(length))) && SendAll(connection, piece) &&
           SendAll(connection, "\r\n");
}

// True only if the socket has something to report, which includes a hang-up or an error that the
// next call on it will reveal. A timeout or a stop gives false, and a stop wins when both are
// ready. A timeout of -1 waits without limit.
bool LoopbackHttpServer::WaitReadable(int socket, int timeoutMilliseconds) const {
    pollfd waits[2] = {{socket, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    int ready = 0;
    do {
        ready = ::poll(waits, 2, timeoutMilliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && waits[1].revents == 0 && waits[0].revents != 0;
}

// True if the delay passed in full, false if the server is stopping; polling the pipe is what lets
// a long delay end early.
bool LoopbackHttpServer::Sleep(std::chrono::milliseconds delay) const {
    pollfd wake = {wakeRead_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&wake, 1, static_cast<int>(delay.count()));
    } while (ready < 0 && errno == EINTR);
    return ready == 0;
}

bool LoopbackHttpServer::SendAll(int connection, std::string_view bytes) const {
    while (!bytes.empty()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE, which by default would end the
        // test process.
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

}  // namespace platform::testing
