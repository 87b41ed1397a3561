#pragma once

#include <functional>
#include <string>

#include "bundles/AssetQueue.h"
#include "logger/TbLogger.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Routine.h"

namespace bundles {

// The scene component that owns the three request queues and pumps them once per frame; also reads,
// writes and downloads text files. One instance is reachable as AssetRequestManager::Instance().
class AssetRequestManager : public platform::MonoSingleton<AssetRequestManager> {
public:
    // Serialized: the queues with their limits.
    AssetQueue _downloadContentQueue;
    AssetQueue _downloadQueue;
    AssetQueue _readQueue;

    void Construct(logger::TbLogger& logger);

    // Registers the instance, then sets the three queues up on this component.
    void Awake() override;
    // DownloadContentQueue, DownloadQueue, ReadQueue, in that order.
    void Update() override;

    AssetQueue& DownloadContentQueue() { return _downloadContentQueue; }
    AssetQueue& DownloadQueue() { return _downloadQueue; }
    AssetQueue& ReadQueue() { return _readQueue; }

    // Calls onComplete after this many seconds of game time.
    void WaitFor(float seconds, std::function<void()> onComplete);
    // The whole file as UTF-8 text (a byte-order mark skipped); the empty text, with a warning, when
    // it cannot be read.
    std::string ReadTextFile(const std::string& localFilePath);
    // Writes the text as UTF-8 with a byte-order mark, replacing the file; false, with a warning, on
    // failure.
    bool WriteTextFile(const std::string& localFilePath, const std::string& text);
    // Downloads the URL into memory and passes its UTF-8 text to OnSuccess, or calls OnFailure.
    platform::Routine DownloadTextFile(std::string url, std::function<void(const std::string&)> OnSuccess, std::function<void()> OnFailure);

private:
    static platform::Routine WaitRoutine(float seconds, std::function<void()> onComplete);
    const logger::TbLogger& Logger() const;

    logger::TbLogger* logger = nullptr;
};

}  // namespace bundles
