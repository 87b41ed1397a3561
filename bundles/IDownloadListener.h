#pragma once

#include <cstdint>

namespace bundles {

// Told of a DownloadRequest's start, progress and end, on the main thread.
class IDownloadListener {
public:
    virtual ~IDownloadListener() = default;
    virtual void NotifyStart() = 0;
    virtual void NotifyProgress(float progress, int32_t downloadedBytes, int32_t totalBytes) = 0;
    virtual void NotifyFinishedSuccess() = 0;
    virtual void NotifyFinishedFailed() = 0;
};

}  // namespace bundles
