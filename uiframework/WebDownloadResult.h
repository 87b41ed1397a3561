#pragma once

#include <string>

namespace uiframework {

// The outcome of downloading and decoding one picture.
struct WebDownloadResult {
    bool Success = false;
    std::string Error;
};

}  // namespace uiframework
