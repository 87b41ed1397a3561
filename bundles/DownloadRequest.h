#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bundles/AssetRequest.h"
#include "bundles/HTTPDownloader.h"
#include "bundles/IDownloadListener.h"

namespace bundles {

// Downloads one URL into one local file with an HTTPDownloader, checks the expected CRC-32 and
// tells its listeners. A download whose checksum is wrong leaves an earlier file at the path as it was.
class DownloadRequest : public AssetRequest {
public:
    static constexpr const char* Tag = "[DownloadRequest] ";
    static constexpr int32_t BufferSize = 4096;

    // expectedCrc 0: no check.
    DownloadRequest(const logger::TbLogger& logger, std::string localPath, std::string url, int64_t expectedCrc);

    // A listener already there, or null, is not added again.
    void AddListener(std::shared_ptr<IDownloadListener> listener);
    void RemoveListener(const std::shared_ptr<IDownloadListener>& listener);
    // Adds every listener of the other request.
    void AddListerners(const DownloadRequest& request);

    platform::Routine Execute() override;
    // Blocks until the download's worker has stopped.
    void Pause() override;
    void Resume() override;
    void Cancel() override;

    void DeclareStart();
    void DeclareSuccess();
    void DeclareFailure(const std::string& url);

    void OnDownloadProgress(float progress, int32_t downloadedBytes, int32_t totalBytes);
    // OnDownloadProgress with the downloader's current values; nothing before the download starts.
    void NotifyProgress();

    const std::string& Url() const { return _url; }

private:
    platform::Routine DownloadRoutine();
    void Conclude();

    const int64_t _expectedCrc;
    std::vector<std::shared_ptr<IDownloadListener>> _listeners;
    const std::string _url;
    std::unique_ptr<HTTPDownloader> _downloader;
};

}  // namespace bundles
