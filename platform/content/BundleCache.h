#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ContentCatalog.h"

namespace platform {

// CRC-32 as zlib computes it.
uint32_t Crc32(std::string_view bytes);

// Downloaded bundle files, one per bundle id, in a folder under persistent data. A file is used only
// when its size and CRC-32 match the catalog's; one that does not is discarded with a log line.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // A cached copy that passes its size and CRC-32 check.
    bool Has(const ContentBundleInfo& bundle) const;
    // The cached bytes after their check; nothing (and the bad file removed) when they fail it.
    std::optional<std::string> Read(const ContentBundleInfo& bundle) const;
    // Keeps the bytes when they pass the check (written through a temporary file); a failing download
    // is discarded with a log line and the previous cached copy stays.
    bool Store(const ContentBundleInfo& bundle, std::string_view bytes);
    void Remove(const ContentBundleInfo& bundle);

private:
    std::filesystem::path PathOf(const ContentBundleInfo& bundle) const;
    std::filesystem::path folder_;
};

}  // namespace platform
