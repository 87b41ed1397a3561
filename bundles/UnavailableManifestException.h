#pragma once

#include <stdexcept>
#include <string>

namespace bundles {

// A bundle manifest that is not available.
class UnavailableManifestException : public std::runtime_error {
public:
    explicit UnavailableManifestException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bundles
