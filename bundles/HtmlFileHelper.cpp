/*
 * Maps a web game's name to the path of its zip archive under the persistent-data folder, and
 * reads a checksum out of a file name.
 */
#include "bundles/HtmlFileHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <regex>

#include "bundles/FileHelper.h"
#include "platform/engine/Engine.h"

namespace bundles {

std::string HtmlFileHelper::LocalPath() { return platform::Engine::Current().Folders().PersistentDataPath() + "/html5_games"; }

std::string HtmlFileHelper::GetZipLocalPath(const std::string& name) {
    const std::string folder = LocalPath();
    FileHelper::CreateDirectory(folder);
    std::string compact = name;
    std::erase(compact, ' ');
    return folder + "/" + compact + ".zip";
}

bool HtmlFileHelper::IsDownloaded(const std::string& name) {
    std::error_code error;
    // The error code covers only this test, which then gives false; creating the folder inside
    // GetZipLocalPath can still throw.
    return std::filesystem::is_regular_file(GetZipLocalPath(name), error);
}

int64_t HtmlFileHelper::GetCRCFromFileName(const std::string& fileName, const logger::TbLogger& logger) {
    static const std::regex bracketed("%5B([^)]*)%5D");
    std::smatch match;
    const std::string captured = std::regex_search(fileName, match, bracketed) ? match[1].str() : std::string();
    logger.LogError(captured);
    int64_t crc = 0;
    const auto [end, error] = std::from_chars(captured.data(), captured.data() + captured.size(), crc);
    // from_chars stops at the first non-digit, so the end test is what rejects "12ab";
    // "game%5B1234%5D.zip" gives 1234. A number too large for int64_t also ends here, and the 0
    // returned would switch off HTTPDownloader's checksum test if passed as expectedCrc.
    if (captured.empty() || error != std::errc() || end != captured.data() + captured.size()) {
        logger.LogError(fmt::format("Could not read a CRC from the file name \"{}\": \"{}\" is not a decimal number", fileName, captured));
        return 0;
    }
    return crc;
}

}  // namespace bundles
