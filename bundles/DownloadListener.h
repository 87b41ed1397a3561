#pragma once

#include <functional>

#include "bundles/IDownloadListener.h"

namespace bundles {

// Forwards a download's events to optional actions; the end actions receive the seconds of game
// time since the start.
class DownloadListener : public IDownloadListener {
public:
    DownloadListener(std::function<void()> onStart, std::function<void(float)> onSuccess, std::function<void(float)> onError,
                     std::function<void(float)> onProgress);

    // Calls onStart, then records the current game time as the start.
    void NotifyStart() override;
    // Calls onProgress(progress); the byte counts are not passed on.
    void NotifyProgress(float progress, int32_t downloadedBytes, int32_t totalBytes) override;
    void NotifyFinishedSuccess() override;
    void NotifyFinishedFailed() override;

    std::function<void()> notifyStart;
    std::function<void(float)> notifySuccess;
    std::function<void(float)> notifyError;
    std::function<void(float)> notifyProgress;

private:
    float SecondsSinceStart() const;

    float _timeToFinishDownload = 0.0f;  // the game time at which the download started
};

}  // namespace bundles
