#pragma once

#include <stdexcept>
#include <string>

namespace bundles {

// A bundle that cannot be found.
class AssetBundleNotFoundException : public std::runtime_error {
public:
    explicit AssetBundleNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bundles
