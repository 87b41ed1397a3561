#pragma once

#include <string>

namespace bundles {

// The process-wide remote content URL, set from the host's launch message.
class RemoteLoadPath {
public:
    static const std::string& Url();
    static void UpdateUrl(const std::string& url);
};

}  // namespace bundles
