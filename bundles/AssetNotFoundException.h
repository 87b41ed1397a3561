#pragma once

#include <stdexcept>
#include <string>

namespace bundles {

// An asset name that no loaded bundle lists.
class AssetNotFoundException : public std::runtime_error {
public:
    explicit AssetNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bundles
