#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpGet.h"

namespace platform {

// One libcurl easy handle set up for a GET under its rules: HTTP(S) only, for the request and for every
// redirect, which is followed (at most 10); the connect and low-speed time-outs; the body size limit.
// libcurl's callbacks run on the thread that drives the transfer, inside the multi handle's calls, and
// reach the receiver; a receiver call that throws fails the transfer. Internal to the engine's HTTP code.
class CurlEasy {
public:
    class Receiver {
    public:
        // Each header line of each reply, redirects and interim replies included, with its line end.
        virtual void OnHeaderLine(std::string_view) {}
        virtual void OnBody(std::string_view bytes) = 0;
        // Of the final reply, when it announces its length.
        virtual void OnProgress(int64_t /*received*/, int64_t /*total*/) {}

    protected:
        ~Receiver() = default;
    };

    // Throws HttpStreamError (Transport) when libcurl cannot make or set up the handle.
    CurlEasy(const HttpGet& get, Receiver& receiver);
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* Handle() const { return easy_.get(); }
    // The status of the latest reply received; 0 before any.
    long Status() const;
    // Why a transfer that ended with this code failed.
    std::string Describe(CURLcode code) const;

private:
    struct Cleanup {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };

    static size_t ReceiveHeader(char* data, size_t size, size_t count, void* context) noexcept;
    static size_t ReceiveBody(char* data, size_t size, size_t count, void* context) noexcept;
    static int ReceiveProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) noexcept;

    std::unique_ptr<CURL, Cleanup> easy_;
    Receiver& receiver_;
    const size_t maxBodyBytes_;
    size_t bodyBytes_ = 0;
    bool bodyTooLong_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform
