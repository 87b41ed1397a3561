/*
 * Runs one download from start to final state and reports it to listeners. Execute declares the
 * start and runs DownloadRoutine on the manager; the routine creates the downloader, waits through
 * pauses, lets Conclude settle success or failure, and then raises OnFinished. Pause, Resume and
 * Cancel act on the request's own state and, once it exists, on the downloader.
 */
#include "bundles/DownloadRequest.h"

#include <fmt/format.h>

#include <algorithm>

#include "bundles/FileHelper.h"
#include "platform/core/Waits.h"

namespace bundles {

DownloadRequest::DownloadRequest(const logger::TbLogger& logger, std::string localPath, std::string url, int64_t expectedCrc)
    : AssetRequest(logger, std::move(localPath)), _expectedCrc(expectedCrc), _url(std::move(url)) {}

void DownloadRequest::AddListener(std::shared_ptr<IDownloadListener> listener) {
    if (!listener || std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) return;
    _listeners.push_back(std::move(listener));
}

// Compares pointers, so a listener that was not added has no effect.
void DownloadRequest::RemoveListener(const std::shared_ptr<IDownloadListener>& listener) { std::erase(_listeners, listener); }

void DownloadRequest::AddListerners(const DownloadRequest& request) {
    for (const std::shared_ptr<IDownloadListener>& listener : std::vector(request._listeners)) AddListener(listener);
}

platform::Routine DownloadRequest::Execute() {
    DeclareStart();
    co_await RunOnManager(DownloadRoutine());
}

platform::Routine DownloadRequest::DownloadRoutine() {
    logger.LogInfo(Tag + std::string("Starting download : ") + _url);
    // The downloader exists only from here on, which is why the control methods and NotifyProgress
    // test it for null.
    _downloader = std::make_unique<HTTPDownloader>(_url, logger, _localPath, BufferSize, _expectedCrc);
    // The callback captures this, so the request must stay alive while the downloader may report
    // progress.
    const auto progress = [this](float value, int32_t bytesRead, int32_t totalBytes) { OnDownloadProgress(value, bytesRead, totalBytes); };
    co_await _downloader->Download(progress, 1.0f);
    // A paused request keeps its place in the queue and follows its download again once resumed
    // (or fails once cancelled).
    while (_downloader->DownloadState() == State::Paused) {
        logger.LogInfo(Tag + std::string("Download Paused: ") + _url);
        // The wait watches the downloader's state, not the request's, so it ends through the
        // downloader calls made in Resume or Cancel. The enclosing loop handles a download that is
        // paused again while being followed.
        co_await platform::WaitWhile{[this] { return _downloader->DownloadState() == State::Paused; }};
        co_await _downloader->FollowDownload(progress, 1.0f);
    }
    // Settled before OnFinished, so its subscribers find the final state and the listeners have
    // already been told.
    Conclude();
    OnFinished.Invoke(*this);
}

void DownloadRequest::Conclude() {
    // Whatever state other than Successful the downloader ended in is declared a failure, a
    // cancelled download included.
    if (_downloader->DownloadState() == State::Successful) {
        FileHelper::DoNotBackupInCloud(_localPath);
        DeclareSuccess();
        return;
    }
    DeclareFailure(_url);
    // A wrong checksum gets this error entry on top of the general warning from DeclareFailure,
    // with both CRC values for comparison.
    if (_downloader->DownloadError() == HTTPDownloader::Error::ChecksumMismatch) {
        logger.LogError(fmt::format("{}Corrupted File. URL: {} CRC: {} Expected CRC: {}", Tag, _url, _downloader->Crc(), _expectedCrc));
    }
}

void DownloadRequest::Pause() {
    // A completed request keeps its final state; Resume and Cancel begin with the same guard.
    if (IsComplete()) return;
    SetCurrentState(State::Paused);
    if (!_downloader) return;
    _downloader->Pause();
    logger.LogInfo(Tag + std::string("Pausing download: ") + _url);
}

void DownloadRequest::Resume() {
    if (IsComplete()) return;
    SetCurrentState(State::Executing);
    if (!_downloader) return;
    _downloader->Resume();
    logger.LogInfo(Tag + std::string("Resuming download: ") + _url);
}

void DownloadRequest::Cancel() {
    if (IsComplete()) return;
    // Listeners are not told at this point. Their failure call comes from DeclareFailure, which
    // the running routine reaches through Conclude.
    SetCurrentState(State::Failed);
    if (_downloader) _downloader->Cancel();
}

void DownloadRequest::DeclareStart() {
    SetCurrentState(State::Executing);
    // Iterates over a copy, as the other notifications do, so a listener may add or remove
    // listeners during its call without invalidating the loop. One removed during the round is
    // still called in it.
    for (const std::shared_ptr<IDownloadListener>& listener : std::vector(_listeners)) listener->NotifyStart();
}

void DownloadRequest::DeclareSuccess() {
    // The state is set first, so a listener that queries the request sees Successful.
    SetCurrentState(State::Successful);
    for (const std::shared_ptr<IDownloadListener>& listener : std::vector(_listeners)) listener->NotifyFinishedSuccess();
}

void DownloadRequest::DeclareFailure(const std::string& url) {
    logger.LogWarning(Tag + std::string("Download error. Could not download: ") + url);
    SetCurrentState(State::Failed);
    for (const std::shared_ptr<IDownloadListener>& listener : std::vector(_listeners)) listener->NotifyFinishedFailed();
}

void DownloadRequest::OnDownloadProgress(float progress, int32_t downloadedBytes, int32_t totalBytes) {
    for (const std::shared_ptr<IDownloadListener>& listener : std::vector(_listeners)) {
        listener->NotifyProgress(progress, downloadedBytes, totalBytes);
    }
}

void DownloadRequest::NotifyProgress() {
    if (_downloader) OnDownloadProgress(_downloader->Progress(), _downloader->BytesRead(), _downloader->TotalBytes());
}

}  // namespace bundles
