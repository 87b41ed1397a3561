/*
 * Wraps a libcurl multi handle so that its owner can run a loop of Perform, NextEnded and Poll.
 * Error codes go back to the caller, and only construction throws.
 */
#include "platform/net/CurlMulti.h"

#include <algorithm>

#include "platform/net/CurlEasy.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpStreamError.h"

namespace platform {

CurlMulti::CurlMulti() {
    RequireCurlLibrary();
    multi_.reset(curl_multi_init());
    if (!multi_) throw HttpStreamError(HttpStreamFailure::Transport, "libcurl could not create a transfer");
}

CURLMcode CurlMulti::Add(CurlEasy& easy) { return curl_multi_add_handle(multi_.get(), easy.Handle()); }

void CurlMulti::Remove(CurlEasy& easy) { curl_multi_remove_handle(multi_.get(), easy.Handle()); }

CURLMcode CurlMulti::Perform() {
    int running = 0;
    // The count of running transfers is dropped because NextEnded tells which ones ended, and how.
    return curl_multi_perform(multi_.get(), &running);
}

std::optional<CurlMulti::Ended> CurlMulti::NextEnded() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
        // The handle and result are copied out because libcurl's message does not outlive the
        // removal of its easy handle.
        if (message->msg == CURLMSG_DONE) return Ended{message->easy_handle, message->data.result};
    }
    return std::nullopt;
}

CURLMcode CurlMulti::Poll(std::chrono::milliseconds wait) {
    // A wait of 5000 ms becomes 1000 ms, so callers with a longer deadline must call again.
    return curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(std::min(wait, kMaxWait).count()), nullptr);
}

void CurlMulti::Wake() { curl_multi_wakeup(multi_.get()); }

}  // namespace platform
