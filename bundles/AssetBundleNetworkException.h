#pragma once

#include <stdexcept>
#include <string>

namespace bundles {

// A bundle file that did not load, or whose loader reported an error.
class AssetBundleNetworkException : public std::runtime_error {
public:
    explicit AssetBundleNetworkException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bundles
