#pragma once

#include <stdexcept>
#include <string>

namespace bundles {

// A download's body ended before its announced length, or the download was cancelled.
class DownloadInterruptedException : public std::runtime_error {
public:
    explicit DownloadInterruptedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bundles
