#pragma once

#include <stdexcept>

namespace platform {

// A skeleton's JSON that cannot be read; the message names the first fault and where it is.
class SkeletonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
