#pragma once

#include <string>
#include <string_view>

namespace platform {

// Where the library keeps its files. Paths use forward slashes and never end in one, so callers build
// file paths as PersistentDataPath() + "/Games/...".
class ApplicationFolders {
public:
    // Persistent data and streaming assets under the current folder; the cache under the system temp folder.
    ApplicationFolders();

    const std::string& PersistentDataPath() const { return persistentDataPath_; }
    const std::string& StreamingAssetsPath() const { return streamingAssetsPath_; }
    const std::string& TemporaryCachePath() const { return temporaryCachePath_; }

    // An empty path is refused with an error log line and the old path kept.
    void SetPersistentDataPath(std::string_view path);
    void SetStreamingAssetsPath(std::string_view path);

private:
    static void Assign(std::string& field, std::string_view path, std::string_view what);

    std::string persistentDataPath_;
    std::string streamingAssetsPath_;
    std::string temporaryCachePath_;
};

}  // namespace platform
