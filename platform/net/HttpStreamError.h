#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Why an HttpStream, or the transport under it, could not go on.
enum class HttpStreamFailure {
    TimedOut,   // no answer, or no body bytes, within the time-out
    Aborted,    // Abort() was called
    ShortBody,  // the connection ended before the announced length
    Transport,  // any other transport or protocol error
};

class HttpStreamError : public std::runtime_error {
public:
    HttpStreamError(HttpStreamFailure failure, const std::string& message) : std::runtime_error(message), failure_(failure) {}

    HttpStreamFailure Failure() const { return failure_; }

private:
    HttpStreamFailure failure_;
};

}  // namespace platform
