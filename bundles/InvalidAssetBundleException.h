#pragma once

#include <stdexcept>
#include <string>

namespace bundles {

// An asset load asked of a bundle that is null or unloaded.
class InvalidAssetBundleException : public std::runtime_error {
public:
    explicit InvalidAssetBundleException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bundles
