#pragma once

#include <stdexcept>

namespace platform {

// A binding that is missing, ambiguous or cyclic, found while resolving or injecting.
class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
