#include "platform/net/HttpStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>

// The transfer runs on a multi handle driven by the calling thread inside Open and Read, so the
// thread that reads also receives; libcurl's callbacks run inside those calls. Abort wakes a wait in
// curl_multi_poll through curl_multi_wakeup, which libcurl allows from another thread.

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kReceiveBufferBytes = 64 * 1024;
constexpr long kMaxRedirects = 10;
// Upper bound of one wait in curl_multi_poll; Abort ends it earlier.
constexpr std::chrono::milliseconds kMaxPollWait{1000};

class CurlGlobal {
public:
    CurlGlobal() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~CurlGlobal() {
        if (ready_) curl_global_cleanup();
    }
    bool Ready() const { return ready_; }

private:
    bool ready_;
};

bool CurlReady() {
    static const CurlGlobal global;
    return global.Ready();
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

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
    if (!ParseNumber(value.substr(0, dash), range.first) || !ParseNumber(value.substr(dash + 1, slash - dash - 1), last) ||
        last < range.first) {
        return std::nullopt;
    }
    const std::string_view full = value.substr(slash + 1);
    if (full != "*" && (!ParseNumber(full, range.fullLength) || range.fullLength <= last)) return std::nullopt;
    return range;
}

}  // namespace

struct HttpStream::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    bool added = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    bool finished = false;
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

    ~Transfer() {
        if (added) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    void OnHeaderLine(std::string_view line) {
        line = Trim(line);
        if (line.starts_with("HTTP/")) {
            const size_t space = line.find(' ');
            long code = 0;
            const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
            ParseNumber(rest.substr(0, rest.find(' ')), code);
            StartReply(code);
            return;
        }
        if (line.empty()) {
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
            int64_t length = -1;
            if (ParseNumber(value, length) && length >= 0) contentLength = length;
        } else if (name == "transfer-encoding") {
            chunked = Lowercase(value).find("chunked") != std::string::npos;
        } else if (name == "content-range") {
            range = ParseContentRange(value);
        }
    }

    // Forgets what an earlier reply's headers said.
    void StartReply(long code) {
        status = code;
        headersDone = false;
        hasLocation = false;
        chunked = false;
        contentLength = -1;
        range.reset();
    }

    void OnBody(const char* data, size_t size) {
        const size_t room = target ? targetSize - filled : 0;
        const size_t direct = std::min(room, size);
        if (direct > 0) {
            std::memcpy(target + filled, data, direct);
            filled += direct;
        }
        pending.append(data + direct, size - direct);
    }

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

    static size_t ReceiveHeader(char* data, size_t size, size_t count, void* context) noexcept {
        try {
            static_cast<Transfer*>(context)->OnHeaderLine(std::string_view(data, size * count));
            return size * count;
        } catch (...) {
            return 0;  // libcurl then fails the transfer
        }
    }

    static size_t ReceiveBody(char* data, size_t size, size_t count, void* context) noexcept {
        try {
            static_cast<Transfer*>(context)->OnBody(data, size * count);
            return size * count;
        } catch (...) {
            return 0;
        }
    }

    std::string Describe(CURLcode code) const {
        return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    }
};

HttpStream::HttpStream() = default;

HttpStream::~HttpStream() { Close(); }

void HttpStream::Abort() {
    aborted_ = true;
    std::lock_guard lock(wakeMutex_);
    if (wakeTarget_) curl_multi_wakeup(static_cast<CURLM*>(wakeTarget_));
}

void HttpStream::ThrowAborted() const { throw HttpStreamError(HttpStreamFailure::Aborted, "the request was aborted"); }

void HttpStream::Close() {
    {
        std::lock_guard lock(wakeMutex_);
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
    if (!CurlReady()) throw HttpStreamError(HttpStreamFailure::Transport, "libcurl is not available");

    options_ = options;
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->multi = curl_multi_init();
    if (!transfer->easy || !transfer->multi) {
        throw HttpStreamError(HttpStreamFailure::Transport, "libcurl could not create a transfer");
    }
    CURLcode code = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(transfer->easy, option, value);
    };
    const std::string range = std::to_string(options.rangeStart) + "-";
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.responseTimeout.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    set(CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    set(CURLOPT_HEADERFUNCTION, static_cast<curl_write_callback>(&Transfer::ReceiveHeader));
    set(CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(&Transfer::ReceiveBody));
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    if (options.rangeStart > 0) set(CURLOPT_RANGE, range.c_str());
    if (code != CURLE_OK) throw HttpStreamError(HttpStreamFailure::Transport, transfer->Describe(code));
    if (curl_multi_add_handle(transfer->multi, transfer->easy) != CURLM_OK) {
        throw HttpStreamError(HttpStreamFailure::Transport, "libcurl could not start the transfer");
    }
    transfer->added = true;
    transfer_ = std::move(transfer);
    {
        std::lock_guard lock(wakeMutex_);
        wakeTarget_ = transfer_->multi;
    }

    Transfer& open = *transfer_;
    Pump([&] { return open.headersDone; }, Clock::now() + options.responseTimeout, "the reply");
    if (!open.headersDone) {
        const HttpStreamFailure failure =
            open.result == CURLE_OPERATION_TIMEDOUT ? HttpStreamFailure::TimedOut : HttpStreamFailure::Transport;
        throw HttpStreamError(failure, open.result != CURLE_OK ? open.Describe(open.result) : "the reply ended without headers");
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
    if (!transfer.pending.empty()) return transfer.TakePending(buffer, size);

    transfer.target = buffer;
    transfer.targetSize = size;
    transfer.filled = 0;
    struct Release {
        Transfer& transfer;
        ~Release() { transfer.target = nullptr; }
    } release{transfer};
    Pump([&] { return transfer.filled > 0; }, Clock::now() + options_.readTimeout, "the body");
    // Take what else has already arrived, without waiting.
    while (transfer.filled > 0 && transfer.filled < size && !transfer.finished) {
        const size_t before = transfer.filled;
        int running = 0;
        if (curl_multi_perform(transfer.multi, &running) != CURLM_OK || transfer.filled == before) break;
    }
    if (transfer.filled > 0) return transfer.filled;
    if (transfer.result == CURLE_OK) return 0;
    const HttpStreamFailure failure = transfer.result == CURLE_PARTIAL_FILE        ? HttpStreamFailure::ShortBody
                                      : transfer.result == CURLE_OPERATION_TIMEDOUT ? HttpStreamFailure::TimedOut
                                                                                    : HttpStreamFailure::Transport;
    throw HttpStreamError(failure, transfer.Describe(transfer.result));
}

template <class Done>
void HttpStream::Pump(const Done& done, Clock::time_point deadline, const char* waitingFor) {
    Transfer& transfer = *transfer_;
    while (!done() && !transfer.finished) {
        if (aborted_) ThrowAborted();
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(transfer.multi, &running); code != CURLM_OK) {
            throw HttpStreamError(HttpStreamFailure::Transport, curl_multi_strerror(code));
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(transfer.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            transfer.finished = true;
            transfer.result = message->data.result;
        }
        if (done() || transfer.finished) return;
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) {
            throw HttpStreamError(HttpStreamFailure::TimedOut, "timed out waiting for " + std::string(waitingFor));
        }
        const int wait = static_cast<int>(std::min(remaining, kMaxPollWait).count());
        if (const CURLMcode code = curl_multi_poll(transfer.multi, nullptr, 0, wait, nullptr); code != CURLM_OK) {
            throw HttpStreamError(HttpStreamFailure::Transport, curl_multi_strerror(code));
        }
    }
}

}  // namespace platform
