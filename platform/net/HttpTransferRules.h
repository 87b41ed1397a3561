#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform {

// The limits an HTTP transfer runs under. Whatever they say, a transfer speaks HTTP(S) only and follows
// at most 10 redirects (CurlEasy).
struct HttpTransferRules {
    // Allowed for the connection to be made; 0 leaves libcurl's own (300 s).
    std::chrono::milliseconds connectTimeout{15000};
    // Above 0: a transfer slower than 1 byte/s for this long fails. libcurl measures it while it drives
    // the transfer, so a reader that pulls the body itself keeps its own read time-out instead.
    std::chrono::seconds lowSpeedTimeout{0};
    // A longer body fails the transfer before it is all in memory.
    size_t maxBodyBytes = SIZE_MAX;
};

}  // namespace platform
