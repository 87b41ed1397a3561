#pragma once

#include <string>
#include <vector>

namespace games::memory {

// What one pack is made of: the asset names of its pictures under its content label.
struct MemoryInfo {
    std::string ThumbFilename;               // always "memory_thumb"
    std::string PackName;                    // the content label
    std::vector<std::string> CardFilenames;  // picture k of the pack is CardFilenames[k]
    std::string AnalyticsName;
};

}  // namespace games::memory
