/*
 * Pulls one HTTP GET through libcurl on the caller's thread. Open builds a Transfer and pumps it
 * until the final reply's headers are complete, then copies out the status, length and range. Read
 * first hands out bytes left over in pending; otherwise it lends the caller's buffer to the
 * transfer and pumps until a byte arrives or the transfer ends. The callbacks only fill in the
 * Transfer's fields, which Pump's condition and the code after it then test. Close detaches the
 * wake target before it destroys the transfer.
 */
#include "platform/net/HttpStream.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/net/CurlEasy.h"
#include "platform/net/CurlMulti.h"

// The transfer runs on a multi handle of its own, driven by the calling thread inside Open and Read, so
// the thread that reads also receives; libcurl's callbacks run inside those calls. Abort wakes a wait in
// CurlMulti::Poll, which may be done from another thread. The read time-out is this class's own deadline
// rather than libcurl's low-speed limit: between Reads nobody drives the transfer, and libcurl would
// count the caller's own pauses.

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // Taking unsigned char matters: a negative char passed to tolower is undefined behaviour.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Returns a view into the same characters, so the result lives only as long as the text behind it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Succeeds only when the whole text is a number that fits: "", "12x" and an overflow fail. The
// value may be written even on failure, as "12x" stores 12.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "bytes a-b/n" or "bytes a-b/*".
std::optional<ContentRange> ParseContentRange(std::string_view value) {
    constexpr std::string_view prefix = "bytes ";
    if (!value.starts_with(prefix)) return std::nullopt;
    value.remove_prefix(prefix.size());
    const size_t dash = value.find('-');
    const size_t slash = value.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return std::nullopt;
    ContentRange range;
    int64_t last = 0;
    // For "100-199/500" the dash is at 3 and the slash at 7, so first is 100 and last is the 7 - 3
    // - 1 = 3 characters "199".
    if (!ParseNumber(value.substr(0, dash), range.first) || !ParseNumber(value.substr(dash + 1, slash - dash - 1), last) ||
        last < range.first) {
        return std::nullopt;
    }
    const std::string_view full = value.substr(slash + 1);
    // last is a zero-based position, so the full length must exceed it: 199 of 200 passes, 199 of
    // 199 does not. "*" leaves fullLength at -1.
    if (full != "*" && (!ParseNumber(full, range.fullLength) || range.fullLength <= last)) return std::nullopt;
    return range;
}

void ThrowOnMultiError(CURLMcode code) {
    if (code != CURLM_OK) throw HttpStreamError(HttpStreamFailure::Transport, curl_multi_strerror(code));
}

}  // namespace

// The state of one request, written by libcurl's callbacks while Perform runs and read by Open and
// Read in between. It is its own receiver, so it must stay at one address, which the unique_ptr in
// HttpStream provides.
struct HttpStream::Transfer final : CurlEasy::Receiver {
    explicit Transfer(const HttpGet& get) : easy(get, *this) {
        if (multi.Add(easy) != CURLM_OK) {
            throw HttpStreamError(HttpStreamFailure::Transport, "libcurl could not start the transfer");
        }
    }
    // Detaches the handle while both members still exist; easy, declared last, is then destroyed
    // before multi. If the constructor throws, this does not run, and nothing was added.
    ~Transfer() { multi.Remove(easy); }

    CurlMulti multi;
    CurlEasy easy;

    bool finished = false;
    // Has a meaning only once finished is true; CURLE_OK then marks the normal end of the body.
    CURLcode result = CURLE_OK;

    // The reply being received; a followed redirect or an interim reply starts it over.
    bool headersDone = false;
    long status = 0;
    bool hasLocation = false;
    bool chunked = false;
    int64_t contentLength = -1;
    std::optional<ContentRange> range;

    // Body bytes go into the caller's buffer while a Read waits, the rest into pending.
    char* target = nullptr;
    size_t targetSize = 0;
    size_t filled = 0;
    std::string pending;
    size_t pendingOffset = 0;

    // Takes one header line per call: a status line starts a reply, a blank line ends its headers,
    // and other lines are split at the first colon.
    void OnHeaderLine(std::string_view line) override {
        line = Trim(line);
        if (line.starts_with("HTTP/")) {
            const size_t space = line.find(' ');
            long code = 0;
            // "HTTP/1.1 200 OK" leaves "200 OK", cut to "200" at the next space. "HTTP/2 200" has
            // no second space, so the whole rest is parsed. An unreadable code stays 0.
            const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
            ParseNumber(rest.substr(0, rest.find(' ')), code);
            StartReply(code);
            return;
        }
        if (line.empty()) {
            // A 100 reply, or a 301 with a Location, is followed by another reply, so Open must go
            // on waiting. A 304 without a Location is final.
            const bool interim = status >= 100 && status < 200;
            const bool redirected = status >= 300 && status < 400 && hasLocation;
            if (!interim && !redirected) headersDone = true;
            return;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string name = Lowercase(Trim(line.substr(0, colon)));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (name == "location") {
            hasLocation = true;
        } else if (name == "content-length") {
            // Parsed into a local first, so a malformed or negative length leaves contentLength as
            // it was.
            int64_t length = -1;
            if (ParseNumber(value, length) && length >= 0) contentLength = length;
        } else if (name == "transfer-encoding") {
            // A search rather than a comparison, since the value may be a list such as "gzip,
            // chunked".
            chunked = Lowercase(value).find("chunked") != std::string::npos;
        } else if (name == "content-range") {
            range = ParseContentRange(value);
        }
    }

    // Forgets what an earlier reply's headers said.
    void StartReply(long code) {
        // Without this reset, a redirect's length or range would be taken for the final reply's
        // when that one names none.
        status = code;
        headersDone = false;
        hasLocation = false;
        chunked = false;
        contentLength = -1;
        range.reset();
    }

    void OnBody(std::string_view bytes) override {
        // With 80 of 100 bytes filled and 50 arriving, 20 go to the caller and 30 to pending.
        // Outside a Read there is no room, and everything is kept in pending.
        const size_t room = target ? targetSize - filled : 0;
        const size_t direct = std::min(room, bytes.size());
        if (direct > 0) {
            std::memcpy(target + filled, bytes.data(), direct);
            filled += direct;
        }
        pending.append(bytes.substr(direct));
    }

    // Advances an offset instead of erasing the front, so small reads do not shift the rest each
    // time. With 30 bytes pending, a read of 20 moves the offset to 20; the next returns 10 and
    // clears the string. Hence a pending string that is not empty has unread bytes, which Read
    // relies on.
    size_t TakePending(char* buffer, size_t size) {
        const size_t count = std::min(size, pending.size() - pendingOffset);
        std::memcpy(buffer, pending.data() + pendingOffset, count);
        pendingOffset += count;
        if (pendingOffset == pending.size()) {
            pending.clear();
            pendingOffset = 0;
        }
        return count;
    }
};

HttpStream::HttpStream() = default;

HttpStream::~HttpStream() { Close(); }

void HttpStream::Abort() {
    // Set before the wake-up, so that the woken Pump finds it on its next round. Nothing clears it
    // again, so an aborted stream cannot be reused.
    aborted_ = true;
    // Holding the lock during Wake keeps Close from destroying the multi handle in the middle of
    // the call.
    std::lock_guard lock(wakeMutex_);
    if (wakeTarget_) wakeTarget_->Wake();
}

void HttpStream::ThrowAborted() const { throw HttpStreamError(HttpStreamFailure::Aborted, "the request was aborted"); }

void HttpStream::Close() {
    {
        std::lock_guard lock(wakeMutex_);
        // Must come before the reset below, or Abort could wake a handle that is already
        // destroyed.
        wakeTarget_ = nullptr;
    }
    transfer_.reset();
    status_ = 0;
    contentLength_ = -1;
    range_.reset();
}

void HttpStream::Open(const std::string& url, const HttpStreamOptions& options) {
    if (url.empty()) throw std::invalid_argument("HttpStream.Open: the URL is empty");
    if (options.responseTimeout.count() <= 0 || options.readTimeout.count() <= 0) {
        throw std::invalid_argument("HttpStream.Open: the time-outs of '" + url + "' must be positive");
    }
    if (options.rangeStart < 0) throw std::invalid_argument("HttpStream.Open: the range start of '" + url + "' is negative");
    Close();
    if (aborted_) ThrowAborted();

    options_ = options;
    HttpTransferRules rules;
    // Pump's deadline covers connecting and headers together. Without this line the rules' default
    // of 15 s would cut off a connection that was given 60 s.
    rules.connectTimeout = options.responseTimeout;
    transfer_ = std::make_unique<Transfer>(HttpGet{url, options.rangeStart, rules});
    {
        std::lock_guard lock(wakeMutex_);
        // An Abort that came earlier found nothing to wake, but its flag is set and Pump tests it
        // before it waits.
        wakeTarget_ = &transfer_->multi;
    }

    Transfer& open = *transfer_;
    Pump([&] { return open.headersDone; }, Clock::now() + options.responseTimeout, "the reply");
    // Pump returned without the headers, so the transfer has ended; even CURLE_OK is a failure
    // here.
    if (!open.headersDone) {
        const HttpStreamFailure failure =
            open.result == CURLE_OPERATION_TIMEDOUT ? HttpStreamFailure::TimedOut : HttpStreamFailure::Transport;
        throw HttpStreamError(failure, open.result != CURLE_OK ? open.easy.Describe(open.result) : "the reply ended without headers");
    }
    status_ = open.status;
    contentLength_ = open.chunked ? -1 : open.contentLength;
    range_ = open.range;
}

size_t HttpStream::Read(char* buffer, size_t size) {
    if (!transfer_) throw std::logic_error("HttpStream.Read: no request is open");
    if (aborted_) ThrowAborted();
    if (size == 0) return 0;
    Transfer& transfer = *transfer_;
    // Kept bytes go out first, without driving the transfer, even when fewer than size are left.
    if (!transfer.pending.empty()) return transfer.TakePending(buffer, size);

    transfer.target = buffer;
    transfer.targetSize = size;
    transfer.filled = 0;
    // Clears target on every way out, including a throw from Pump. A later callback would
    // otherwise write into a buffer that the caller may have released.
    struct Release {
        Transfer& transfer;
        ~Release() { transfer.target = nullptr; }
    } release{transfer};
    // Returns at once when the transfer has already finished, so repeated Reads after the end give
    // 0, or the same error, again.
    Pump([&] { return transfer.filled > 0; }, Clock::now() + options_.readTimeout, "the body");
    // Take what else has already arrived, without waiting; an error here shows at the next Read.
    while (transfer.filled > 0 && transfer.filled < size && !transfer.finished) {
        const size_t before = transfer.filled;
        // A round that adds nothing means no more data is ready. The end of the transfer is not
        // collected here; the next Read's Pump does that.
        if (transfer.multi.Perform() != CURLM_OK || transfer.filled == before) break;
    }
    // Bytes go before errors: a failure that came along with data is thrown by a later Read.
    if (transfer.filled > 0) return transfer.filled;
    if (transfer.result == CURLE_OK) return 0;
    const HttpStreamFailure failure = transfer.result == CURLE_PARTIAL_FILE         ? HttpStreamFailure::ShortBody
                                      : transfer.result == CURLE_OPERATION_TIMEDOUT ? HttpStreamFailure::TimedOut
                                                                                    : HttpStreamFailure::Transport;
    throw HttpStreamError(failure, transfer.easy.Describe(transfer.result));
}

// Each round drives the transfer, notes its end, tests the condition and only then the deadline,
// so data that arrives at the last moment still counts. The caller must look at the transfer
// afterwards, since a normal return can mean either that done() holds or that the transfer ended.
template <class Done>
void HttpStream::Pump(const Done& done, Clock::time_point deadline, const char* waitingFor) {
    Transfer& transfer = *transfer_;
    while (!done() && !transfer.finished) {
        if (aborted_) ThrowAborted();
        ThrowOnMultiError(transfer.multi.Perform());
        // One check is enough, as this multi handle carries a single transfer.
        if (const std::optional<CurlMulti::Ended> ended = transfer.multi.NextEnded()) {
            transfer.finished = true;
            transfer.result = ended->result;
        }
        if (done() || transfer.finished) return;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as timed out.
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) {
            throw HttpStreamError(HttpStreamFailure::TimedOut, "timed out waiting for " + std::string(waitingFor));
        }
        ThrowOnMultiError(transfer.multi.Poll(remaining));
    }
}

}  // namespace platform
