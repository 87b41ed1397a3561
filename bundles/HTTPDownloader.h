#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "bundles/AssetRequest.h"
#include "logger/TbLogger.h"
#include "platform/core/Routine.h"
#include "platform/net/Crc32Accumulator.h"

namespace platform {
class HttpStream;
}

namespace bundles {

// Fetches one URL with an HTTP GET on a worker thread of its own, either into a file (through
// target + ".download", continued with a range request after a pause) or into memory. The worker
// publishes state, progress, byte counts, status and error under a lock; the main thread reads them,
// typically through the Download routine. Each Download() and Resume() starts a new worker;
// Pause() stops it and waits for it; the destructor cancels and waits. The logger must outlive the
// downloader; it is also called from the worker.
class HTTPDownloader {
public:
    enum class Error : int32_t {
        None = 0,
        NoInternet = 1,
        Other = 2,
        // The body's CRC-32 differs from the expected one; the target was left as it was.
        ChecksumMismatch = 3,
    };

    using ProgressFeedback = std::function<void(float progress, int32_t bytesRead, int32_t totalBytes)>;

    static constexpr int32_t BufferMaxSize = 262144;
    static constexpr const char* TemporaryFileExtension = ".download";
    static constexpr const char* Tag = "[HTTPDownloader] ";
    static constexpr std::chrono::milliseconds DefaultTimeout{15000};

    // File mode. expectedCrc 0 checks nothing; otherwise a body whose CRC-32 differs fails the run
    // (error ChecksumMismatch) and never replaces the target. A buffer size outside
    // 1..BufferMaxSize is refused with an error line and BufferMaxSize used.
    HTTPDownloader(std::string url, const logger::TbLogger& logger, std::string pathToSave, int32_t bufferSize, int64_t expectedCrc = 0);
    // Memory mode: the body ends up in Bytes().
    HTTPDownloader(std::string url, const logger::TbLogger& logger);
    ~HTTPDownloader();
    HTTPDownloader(const HTTPDownloader&) = delete;
    HTTPDownloader& operator=(const HTTPDownloader&) = delete;

    // Shared with the worker; each read takes the lock for itself alone.
    AssetRequest::State DownloadState() const;
    int DownloadHttpStatusCode() const;
    float Progress() const;
    int32_t BytesRead() const;
    int32_t TotalBytes() const;
    Error DownloadError() const;

    // Read only after the state is final: the whole body after a successful memory-mode run, empty
    // otherwise.
    const std::string& Bytes() const { return bytes_; }
    // The CRC-32 of the whole body, set when a run succeeds (and on ChecksumMismatch).
    int64_t Crc() const { return crc_; }

    // The time allowed for the reply to arrive and for each read of the body (15 s). Main thread,
    // between runs; a time-out that is not positive is refused with an error line.
    std::chrono::milliseconds Timeout() const { return timeout_; }
    void SetTimeout(std::chrono::milliseconds timeout);

    // Main thread. Starts a run and returns at once; without a reachable network the run fails at
    // once with NoInternet. Refused with an error line while a run is in progress; a file-mode
    // download without a path fails at once with an error line.
    void Download();
    // Main thread. Stops the running worker and waits until it has ended; the temporary file and
    // the counts are kept for Resume(). Does nothing once the run has succeeded or failed.
    void Pause();
    // Main thread. Continues a paused download on a new worker; does nothing unless paused.
    void Resume();
    // Any thread. Makes the run fail; a paused download's temporary file is deleted. On the main
    // thread it also waits for the running worker to end (it has removed its temporary file then,
    // so a new download to the same path cannot lose its file to the old worker).
    void Cancel();

    // Calls Download(), then follows the run as FollowDownload does.
    platform::Routine Download(ProgressFeedback progressionFeedback, float scale);
    // Each frame, reports Progress() * scale, BytesRead() and TotalBytes() to the feedback (when
    // given), and ends in the first frame in which the state is no longer Ready.
    platform::Routine FollowDownload(ProgressFeedback progressionFeedback, float scale);

private:
    class Run;

    void StartWorker(std::shared_ptr<platform::HttpStream> stream);
    void JoinWorker();

    void SetDownloadState(AssetRequest::State state);
    void SetDownloadHttpStatusCode(int status);
    void SetProgress(float progress);
    void SetBytesRead(int32_t bytesRead);
    void SetTotalBytes(int32_t totalBytes);
    void SetDownloadError(Error error);
    std::shared_ptr<platform::HttpStream> CurrentStream() const;

    std::string TemporaryPath() const { return _pathToSave + TemporaryFileExtension; }

    const int32_t _bufferSize;
    mutable std::mutex _lock;
    const std::string _pathToSave;
    const bool _streamToFile;
    std::chrono::milliseconds timeout_ = DefaultTimeout;
    const std::string _url;
    const int64_t expectedCrc_;
    const logger::TbLogger& logger;

    // Guarded by _lock.
    int32_t _bytesRead = 0;
    Error _downloadError = Error::None;
    AssetRequest::State _downloadState = AssetRequest::State::Ready;
    AssetRequest::State _downloadStateBeforePause = AssetRequest::State::Ready;
    int _httpStatusCode = 200;
    float _progress = 0.0f;
    int32_t _totalBytes = 0;
    std::shared_ptr<platform::HttpStream> stream_;  // the current run's, so Pause and Cancel can abort it

    // Written by a worker before it publishes a final state; read after it.
    std::string bytes_;
    int64_t crc_ = 0;
    // Carried from run to run: the CRC-32 of the bytes already in the temporary file.
    platform::Crc32Accumulator runningCrc_;

    std::thread _thread;
    std::thread::id mainThread_ = std::this_thread::get_id();  // the maker's thread, which owns _thread
};

}  // namespace bundles
