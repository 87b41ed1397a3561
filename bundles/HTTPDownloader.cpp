#include "bundles/HTTPDownloader.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

#include "bundles/DownloadInterruptedException.h"
#include "bundles/FileHelper.h"
#include "platform/core/Waits.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpStream.h"

// Threads: the main thread calls Download, Pause, Resume and the destructor, and is the only one to
// touch _thread; Cancel may come from any thread. The fields guarded by _lock are taken one access at a
// time, never across network or file work. A worker owns its Run (file, body stream, local counts)
// and the running CRC; a paused worker has been joined before the next one starts, so the running
// CRC passes from run to run through the join and the thread start. Pause and Cancel abort the
// current run's stream, so a worker waiting on the network notices at once rather than after one
// read time-out.

namespace bundles {
namespace {

using State = AssetRequest::State;

// The body's destination for one run: the temporary file or memory.
class BodySink {
public:
    // File mode when path is not empty: append keeps what the file holds, otherwise it starts empty.
    BodySink(std::string path, bool append) : path_(std::move(path)) {
        if (!path_.empty()) Open(append);
    }
    ~BodySink() {
        if (file_) std::fclose(file_);
    }
    BodySink(const BodySink&) = delete;
    BodySink& operator=(const BodySink&) = delete;

    int64_t Size() const { return size_; }

    void Restart() {
        if (path_.empty()) {
            memory_.clear();
        } else {
            CloseFile();
            Open(false);
        }
    }

    void Write(const char* data, size_t size) {
        if (path_.empty()) {
            memory_.append(data, size);
        } else if (std::fwrite(data, 1, size, file_) != size) {
            ThrowFileError("could not write");
        }
        size_ += static_cast<int64_t>(size);
    }

    // Flushes and closes the file; in memory mode hands out the body.
    std::string Close() {
        if (!path_.empty()) CloseFile();
        return std::move(memory_);
    }

private:
    void Open(bool append) {
        file_ = std::fopen(path_.c_str(), append ? "ab" : "wb");
        if (!file_) ThrowFileError("could not open");
        size_ = 0;
        if (append) {
            std::error_code error;
            const auto size = std::filesystem::file_size(path_, error);
            if (error) ThrowFileError("could not measure");
            size_ = static_cast<int64_t>(size);
        }
    }

    void CloseFile() {
        std::FILE* file = std::exchange(file_, nullptr);
        if (file && std::fclose(file) != 0) ThrowFileError("could not close");
    }

    [[noreturn]] void ThrowFileError(const char* what) const {
        throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path_);
    }

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string memory_;
    int64_t size_ = 0;
};

// The error's type and message, as a log line shows it.
std::string FullText(const std::exception& error) { return platform::DemangleTypeName(typeid(error).name()) + ": " + error.what(); }

class HttpReplyError : public std::runtime_error {
public:
    explicit HttpReplyError(long status)
        : std::runtime_error(status >= 400 ? fmt::format("The remote server returned an error: ({})", status)
                                           : fmt::format("The remote server returned an unexpected status: ({})", status)) {}
};

bool NetworkReachable() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    return !engine || engine->Device().internetReachability != platform::NetworkReachability::NotReachable;
}

}  // namespace

// One run of the worker body.
class HTTPDownloader::Run {
public:
    Run(HTTPDownloader& downloader, std::shared_ptr<platform::HttpStream> stream, std::chrono::milliseconds timeout)
        : d_(downloader), stream_(std::move(stream)), timeout_(timeout) {}

    void Execute() noexcept {
        try {
            if (const std::optional<std::string> failure = Attempt()) Fail(*failure);
        } catch (...) {
            Fail("unknown error");
        }
    }

private:
    enum class Outcome { Complete, Paused, Cancelled };

    // The run's failure as the log shows it, or nothing when it succeeded or was paused.
    std::optional<std::string> Attempt() {
        try {
            bytesRead_ = d_.BytesRead();
            totalBytes_ = d_.TotalBytes();
            sink_.emplace(d_._streamToFile ? d_.TemporaryPath() : std::string(), bytesRead_ > 0);
            Connect();
            const Outcome outcome = ReadBody();
            if (outcome == Outcome::Paused) {
                KeepForResume();
                return std::nullopt;
            }
            if (outcome == Outcome::Cancelled || bytesRead_ < totalBytes_) Interrupted();
            Finish();
            return std::nullopt;
        } catch (const platform::HttpStreamError& error) {
            if (error.Failure() != platform::HttpStreamFailure::Aborted) return FullText(error);
            if (d_.DownloadState() != State::Paused) return FullText(InterruptedError());
            KeepForResume();
            return std::nullopt;
        } catch (const std::exception& error) {
            return FullText(error);
        }
    }

    // Leaves the stream on a reply whose body is the whole file (200) or continues it (206).
    void Connect() {
        if (!d_._streamToFile || sink_->Size() != bytesRead_) StartOver();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int64_t from = bytesRead_;
            stream_->Open(d_._url, {timeout_, timeout_, from});
            status_ = static_cast<int>(stream_->Status());
            d_.logger.LogInfo(fmt::format("{}Status Code: {}", Tag, status_));
            if (status_ == 200) {
                StartOver();
                totalBytes_ = AnnouncedLength();
                d_.SetTotalBytes(totalBytes_);
                return;
            }
            if (status_ != 206) throw HttpReplyError(status_);
            if (ContinuesFile(from)) return;
            d_.logger.LogWarning(fmt::format("{}The range reply does not continue the download; starting again: {}", Tag, d_._url));
            StartOver();
        }
        throw std::runtime_error("the server's range reply does not continue the download");
    }

    // Forgets the bytes received so far.
    void StartOver() {
        if (bytesRead_ != 0 || sink_->Size() != 0) sink_->Restart();
        bytesRead_ = 0;
        d_.runningCrc_.Reset();
        d_.SetProgress(0.0f);
        d_.SetBytesRead(0);
    }

    bool ContinuesFile(int64_t from) const {
        const std::optional<platform::ContentRange> range = stream_->Range();
        if (!range || range->first != from) return false;
        return totalBytes_ <= 0 || range->fullLength < 0 || range->fullLength == totalBytes_;
    }

    int32_t AnnouncedLength() const {
        const int64_t length = stream_->ContentLength();
        if (length > std::numeric_limits<int32_t>::max()) {
            throw std::length_error(fmt::format("the body of {} bytes is longer than a download may be", length));
        }
        return static_cast<int32_t>(length);
    }

    Outcome ReadBody() {
        std::vector<char> buffer(static_cast<size_t>(d_._bufferSize));
        while (true) {
            size_t count = 0;
            try {
                count = stream_->Read(buffer.data(), buffer.size());
            } catch (const platform::HttpStreamError& error) {
                if (error.Failure() == platform::HttpStreamFailure::ShortBody) Interrupted();
                if (error.Failure() != platform::HttpStreamFailure::Aborted) throw;
            }
            // The bytes of a read that finds the state changed are dropped; a continued run asks again.
            const State state = d_.DownloadState();
            if (state == State::Paused) return Outcome::Paused;
            if (state == State::Failed) return Outcome::Cancelled;
            if (count == 0) return Outcome::Complete;
            if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - bytesRead_)) {
                throw std::length_error("the body is longer than a download may be");
            }
            d_.runningCrc_.Update(buffer.data(), count);
            sink_->Write(buffer.data(), count);
            bytesRead_ += static_cast<int32_t>(count);
            d_.SetBytesRead(bytesRead_);
            d_.SetProgress(totalBytes_ > 0 ? static_cast<float>(static_cast<double>(bytesRead_) / totalBytes_) : 0.0f);
        }
    }

    DownloadInterruptedException InterruptedError() const {
        return DownloadInterruptedException("Could Not finish downloading file: " + d_._pathToSave);
    }
    [[noreturn]] void Interrupted() const { throw InterruptedError(); }

    // The checksum is tested before the target is touched, so a corrupt body never replaces it.
    void Finish() {
        std::string body = sink_->Close();
        sink_.reset();
        const uint32_t crc = d_.runningCrc_.Value();
        d_.crc_ = crc;
        if (d_._streamToFile && d_.expectedCrc_ != 0 && crc != d_.expectedCrc_) {
            FileHelper::DeleteFile(d_.TemporaryPath());
            d_.SetDownloadHttpStatusCode(status_);
            d_.SetDownloadError(Error::ChecksumMismatch);
            d_.SetDownloadState(State::Failed);
            return;
        }
        if (d_._streamToFile) {
            FileHelper::RenameFile(d_.TemporaryPath(), d_._pathToSave);
        } else {
            d_.bytes_ = std::move(body);
        }
        d_.SetProgress(1.0f);
        d_.SetDownloadHttpStatusCode(status_);
        d_.SetDownloadState(State::Successful);
    }

    // A file that was not closed cleanly is noticed by the next run, whose size check then starts over.
    void KeepForResume() noexcept {
        sink_.reset();
        if (status_ != 0) d_.SetDownloadHttpStatusCode(status_);
    }

    void Fail(std::string_view error) noexcept {
        try {
            d_.logger.LogWarning(fmt::format("{}HTTP GET ERROR: {}\nUrl: {}\nPath: {}", Tag, error, d_._url, d_._pathToSave));
        } catch (...) {
            // Logging is best effort here; the state below still tells the failure.
        }
        if (status_ != 0) d_.SetDownloadHttpStatusCode(status_);
        try {
            sink_.reset();
            if (d_._streamToFile) FileHelper::DeleteFile(d_.TemporaryPath());
        } catch (...) {
            // A temporary file that cannot be deleted is overwritten by the next download.
        }
        d_.SetDownloadError(Error::Other);
        d_.SetDownloadState(State::Failed);
    }

    HTTPDownloader& d_;
    std::shared_ptr<platform::HttpStream> stream_;
    const std::chrono::milliseconds timeout_;
    std::optional<BodySink> sink_;
    int status_ = 0;  // of the last reply; 0 before one arrives
    int32_t bytesRead_ = 0;
    int32_t totalBytes_ = 0;
};

HTTPDownloader::HTTPDownloader(std::string url, const logger::TbLogger& logger, std::string pathToSave, int32_t bufferSize,
                               int64_t expectedCrc)
    : _bufferSize(bufferSize > 0 && bufferSize <= BufferMaxSize ? bufferSize : BufferMaxSize),
      _pathToSave(std::move(pathToSave)),
      _streamToFile(true),
      _url(std::move(url)),
      expectedCrc_(expectedCrc),
      logger(logger) {
    if (bufferSize != _bufferSize) {
        logger.LogError(fmt::format("{}Buffer size {} is outside 1..{}; using {}", Tag, bufferSize, BufferMaxSize, _bufferSize));
    }
}

HTTPDownloader::HTTPDownloader(std::string url, const logger::TbLogger& logger)
    : _bufferSize(BufferMaxSize), _streamToFile(false), _url(std::move(url)), expectedCrc_(0), logger(logger) {}

HTTPDownloader::~HTTPDownloader() {
    Cancel();
    JoinWorker();
}

AssetRequest::State HTTPDownloader::DownloadState() const {
    std::lock_guard lock(_lock);
    return _downloadState;
}
int HTTPDownloader::DownloadHttpStatusCode() const {
    std::lock_guard lock(_lock);
    return _httpStatusCode;
}
float HTTPDownloader::Progress() const {
    std::lock_guard lock(_lock);
    return _progress;
}
int32_t HTTPDownloader::BytesRead() const {
    std::lock_guard lock(_lock);
    return _bytesRead;
}
int32_t HTTPDownloader::TotalBytes() const {
    std::lock_guard lock(_lock);
    return _totalBytes;
}
HTTPDownloader::Error HTTPDownloader::DownloadError() const {
    std::lock_guard lock(_lock);
    return _downloadError;
}

void HTTPDownloader::SetDownloadState(AssetRequest::State state) {
    std::lock_guard lock(_lock);
    _downloadState = state;
}
void HTTPDownloader::SetDownloadHttpStatusCode(int status) {
    std::lock_guard lock(_lock);
    _httpStatusCode = status;
}
void HTTPDownloader::SetProgress(float progress) {
    std::lock_guard lock(_lock);
    _progress = progress;
}
void HTTPDownloader::SetBytesRead(int32_t bytesRead) {
    std::lock_guard lock(_lock);
    _bytesRead = bytesRead;
}
void HTTPDownloader::SetTotalBytes(int32_t totalBytes) {
    std::lock_guard lock(_lock);
    _totalBytes = totalBytes;
}
void HTTPDownloader::SetDownloadError(Error error) {
    std::lock_guard lock(_lock);
    _downloadError = error;
}
std::shared_ptr<platform::HttpStream> HTTPDownloader::CurrentStream() const {
    std::lock_guard lock(_lock);
    return stream_;
}

void HTTPDownloader::SetTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) {
        logger.LogError(fmt::format("{}A time-out of {} ms is refused: it must be positive", Tag, timeout.count()));
        return;
    }
    timeout_ = timeout;
}

void HTTPDownloader::Download() {
    if (_thread.joinable()) {
        if (DownloadState() == State::Ready) {
            logger.LogError(fmt::format("{}A download of {} is already running", Tag, _url));
            return;
        }
        JoinWorker();
    }
    std::shared_ptr<platform::HttpStream> stream = std::make_shared<platform::HttpStream>();
    {
        std::lock_guard lock(_lock);
        stream_ = stream;
    }
    if (_streamToFile && _pathToSave.empty()) {
        logger.LogError(fmt::format("{}Download of {} refused: there is no path to save it to", Tag, _url));
        SetDownloadError(Error::Other);
        SetDownloadState(State::Failed);
        return;
    }
    SetDownloadError(Error::None);
    SetDownloadState(State::Ready);
    if (!NetworkReachable()) {
        SetDownloadError(Error::NoInternet);
        SetDownloadState(State::Failed);
        return;
    }
    StartWorker(std::move(stream));
}

void HTTPDownloader::Pause() {
    bool paused = false;
    {
        std::lock_guard lock(_lock);
        if (_downloadState == State::Ready || _downloadState == State::Executing) {
            _downloadStateBeforePause = _downloadState;
            _downloadState = State::Paused;
            paused = true;
        }
    }
    if (paused) {
        if (const std::shared_ptr<platform::HttpStream> stream = CurrentStream()) stream->Abort();
    }
    JoinWorker();
}

void HTTPDownloader::Resume() {
    JoinWorker();
    std::shared_ptr<platform::HttpStream> stream = std::make_shared<platform::HttpStream>();
    {
        std::lock_guard lock(_lock);
        if (_downloadState != State::Paused) return;
        // With the state, so that a Cancel from now on aborts the new run.
        stream_ = stream;
        _downloadState = _downloadStateBeforePause;
    }
    StartWorker(std::move(stream));
}

void HTTPDownloader::Cancel() {
    State previous;
    {
        std::lock_guard lock(_lock);
        previous = _downloadState;
        if (previous == State::Successful || previous == State::Failed) return;
        _downloadError = Error::Other;
        _downloadState = State::Failed;
    }
    if (const std::shared_ptr<platform::HttpStream> stream = CurrentStream()) stream->Abort();
    if (std::this_thread::get_id() == mainThread_) JoinWorker();
    if (previous != State::Paused || !_streamToFile) return;
    // No worker runs while paused: the temporary file is this call's to delete.
    try {
        FileHelper::DeleteFile(TemporaryPath());
    } catch (const std::exception& error) {
        logger.LogWarning(fmt::format("{}Could not delete {}: {}", Tag, TemporaryPath(), error.what()));
    }
}

void HTTPDownloader::StartWorker(std::shared_ptr<platform::HttpStream> stream) {
    try {
        _thread = std::thread([this, stream, timeout = timeout_] { Run(*this, stream, timeout).Execute(); });
    } catch (const std::system_error& error) {
        logger.LogWarning(fmt::format("{}HTTP GET ERROR: no worker thread could be started: {}\nUrl: {}\nPath: {}", Tag, error.what(), _url,
                                      _pathToSave));
        SetDownloadError(Error::Other);
        SetDownloadState(State::Failed);
    }
}

void HTTPDownloader::JoinWorker() {
    if (_thread.joinable()) _thread.join();
}

platform::Routine HTTPDownloader::Download(ProgressFeedback progressionFeedback, float scale) {
    Download();
    co_await FollowDownload(std::move(progressionFeedback), scale);
}

platform::Routine HTTPDownloader::FollowDownload(ProgressFeedback progressionFeedback, float scale) {
    while (true) {
        const State state = DownloadState();
        if (progressionFeedback) progressionFeedback(Progress() * scale, BytesRead(), TotalBytes());
        if (state != State::Ready) co_return;
        co_await platform::NextFrame();
    }
}

}  // namespace bundles
