#pragma once

#include <cstdint>
#include <string>

#include "logger/TbLogger.h"

namespace bundles {

// Paths and names of downloaded web-game archives.
class HtmlFileHelper {
public:
    HtmlFileHelper() = delete;

    // The persistent-data folder + "/html5_games".
    static std::string LocalPath();
    // Creates LocalPath() when missing; LocalPath() + "/" + the name without blanks + ".zip".
    static std::string GetZipLocalPath(const std::string& name);
    // Whether the archive file at GetZipLocalPath(name) is there.
    static bool IsDownloaded(const std::string& name);
    // The number between the URL-encoded brackets "%5B" and "%5D" of the name; 0, with an error
    // line, when there is none.
    static int64_t GetCRCFromFileName(const std::string& fileName, const logger::TbLogger& logger);
};

}  // namespace bundles
