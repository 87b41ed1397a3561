/*
 * Configures a libcurl handle and bridges its C callbacks to a Receiver. libcurl gets `this` as
 * the context of each callback, so the object has to stay at its address, and the receiver has to
 * outlive the transfer. Exceptions are caught in the callbacks and turned into return values that
 * make libcurl fail.
 */
#include "platform/net/CurlEasy.h"

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpStreamError.h"

namespace platform {
namespace {

// Typed long because curl_easy_setopt is variadic and reads its numeric options as long.
constexpr long kMaxRedirects = 10;
constexpr long kReceiveBufferBytes = 64 * 1024;

}  // namespace

CurlEasy::CurlEasy(const HttpGet& get, Receiver& receiver) : receiver_(receiver), maxBodyBytes_(get.rules.maxBodyBytes) {
    RequireCurlLibrary();
    easy_.reset(curl_easy_init());
    if (!easy_) throw HttpStreamError(HttpStreamFailure::Transport, "libcurl could not create a transfer");

    CURLcode code = CURLE_OK;
    // Keeps the first error and skips the options after it, so one check at the end covers them
    // all.
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(easy_.get(), option, value);
    };
    const HttpTransferRules& rules = get.rules;
    set(CURLOPT_URL, get.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(rules.connectTimeout.count()));
    // At 0 the limit stays unset and a stalled transfer is not ended by it. Otherwise libcurl
    // gives up after staying below 1 byte per second for this long.
    if (rules.lowSpeedTimeout.count() > 0) {
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(rules.lowSpeedTimeout.count()));
    }
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_HEADERFUNCTION, static_cast<curl_write_callback>(&CurlEasy::ReceiveHeader));
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(&CurlEasy::ReceiveBody));
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(&CurlEasy::ReceiveProgress));
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    // libcurl copies string options, so the range text need not outlive this call.
    if (get.rangeStart > 0) set(CURLOPT_RANGE, (std::to_string(get.rangeStart) + "-").c_str());
    // The handle already belongs to easy_, so throwing here still cleans it up.
    if (code != CURLE_OK) throw HttpStreamError(HttpStreamFailure::Transport, Describe(code));
}

long CurlEasy::Status() const {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::string CurlEasy::Describe(CURLcode code) const {
    // Tested first because libcurl itself sees only a refused write. Its error buffer comes next,
    // being more specific than the generic text for the code.
    if (bodyTooLong_) return "the body is longer than " + std::to_string(maxBodyBytes_) + " bytes";
    return errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
}

size_t CurlEasy::ReceiveHeader(char* data, size_t size, size_t count, void* context) noexcept {
    try {
        static_cast<CurlEasy*>(context)->receiver_.OnHeaderLine(std::string_view(data, size * count));
        return size * count;
    } catch (...) {
        return 0;  // libcurl then fails the transfer
    }
}

size_t CurlEasy::ReceiveBody(char* data, size_t size, size_t count, void* context) noexcept {
    CurlEasy& self = *static_cast<CurlEasy*>(context);
    const size_t bytes = size * count;
    // Subtracting avoids overflow, as bodyBytes_ never exceeds the limit. With a limit of 100 and
    // 90 received, a chunk of 11 is refused whole and the receiver gets none of it; a chunk of 10
    // still fits.
    if (bytes > self.maxBodyBytes_ - self.bodyBytes_) {
        self.bodyTooLong_ = true;
        return 0;
    }
    try {
        self.receiver_.OnBody(std::string_view(data, bytes));
        // Counted only once the receiver has taken the bytes without throwing.
        self.bodyBytes_ += bytes;
        return bytes;
    } catch (...) {
        return 0;
    }
}

int CurlEasy::ReceiveProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) noexcept {
    CurlEasy& self = *static_cast<CurlEasy*>(context);
    // libcurl reports a total of 0 while the length is unknown. Returning 0 lets the transfer go
    // on.
    if (total <= 0) return 0;
    // The body of a redirect is not the download.
    const long status = self.Status();
    if (status >= 300 && status < 400) return 0;
    try {
        self.receiver_.OnProgress(now, total);
        return 0;
    } catch (...) {
        return 1;  // libcurl then aborts the transfer
    }
}

}  // namespace platform
