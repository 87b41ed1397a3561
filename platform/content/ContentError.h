#pragma once

#include <stdexcept>

namespace platform {

// Content that is missing, malformed or fails its checks.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
