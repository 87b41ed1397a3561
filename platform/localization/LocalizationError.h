#pragma once

#include <stdexcept>

namespace platform {

// A localization document that does not check, or a localized entry that cannot be had.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
