/*
 * Turns download notifications into calls of the stored actions and times the download from
 * NotifyStart to either finish call.
 */
#include "bundles/DownloadListener.h"

#include <utility>

#include "platform/core/Time.h"
#include "platform/util/ActionExtensions.h"

namespace bundles {

DownloadListener::DownloadListener(std::function<void()> onStart, std::function<void(float)> onSuccess, std::function<void(float)> onError,
                                   std::function<void(float)> onProgress)
    : notifyStart(std::move(onStart)),
      notifySuccess(std::move(onSuccess)),
      notifyError(std::move(onError)),
      notifyProgress(std::move(onProgress)) {}

void DownloadListener::NotifyStart() {
    platform::ActionExtensions::Fire(notifyStart);
    // Each NotifyStart overwrites the start, so a listener that is used again times its latest
    // download alone.
    _timeToFinishDownload = platform::Time::TimeSinceStart();
}

void DownloadListener::NotifyProgress(float progress, int32_t /*downloadedBytes*/, int32_t /*totalBytes*/) {
    platform::ActionExtensions::Fire(notifyProgress, progress);
}

void DownloadListener::NotifyFinishedSuccess() { platform::ActionExtensions::Fire(notifySuccess, SecondsSinceStart()); }

void DownloadListener::NotifyFinishedFailed() { platform::ActionExtensions::Fire(notifyError, SecondsSinceStart()); }

// With a start at 12.5 and a finish at 15.0, the end action receives 2.5. If NotifyStart was never
// called the start is 0, and the result is the whole game time so far.
float DownloadListener::SecondsSinceStart() const { return platform::Time::TimeSinceStart() - _timeToFinishDownload; }

}  // namespace bundles
