#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace bundles {

// The bundle layer's error, optionally carrying the error that caused it.
class BundleSystemException : public std::runtime_error {
public:
    explicit BundleSystemException(const std::string& message) : std::runtime_error(message) {}
    BundleSystemException(const std::string& message, std::exception_ptr innerError)
        : std::runtime_error(message), innerError_(std::move(innerError)) {}

    // Null when there is none.
    const std::exception_ptr& InnerError() const { return innerError_; }

private:
    std::exception_ptr innerError_;
};

}  // namespace bundles
