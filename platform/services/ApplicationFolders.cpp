/*
 * Works out the default folders once at construction and lets two of them be replaced later.
 * Constructor and setters alike pass their paths through Normalize, which keeps the promise that
 * callers can append "/name". No folder is created or checked for existence here.
 */
#include "platform/services/ApplicationFolders.h"

#include "platform/util/EngineLog.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Forward slashes, no trailing slash (a lone "/" stays the root).
std::string Normalize(const std::filesystem::path& path) {
    // "/data/games//" becomes "/data/games"; the size test stops the loop before the text is
    // empty.
    std::string text = path.generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The error_code overload reports failure without throwing; the "." fallback then yields relative
// paths such as "./PersistentData".
std::filesystem::path CurrentFolder() {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

std::filesystem::path SystemTempFolder() {
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : temp;
}

}  // namespace

ApplicationFolders::ApplicationFolders()
    : persistentDataPath_(Normalize(CurrentFolder() / "PersistentData")),
      streamingAssetsPath_(Normalize(CurrentFolder() / "StreamingAssets")),
      temporaryCachePath_(Normalize(SystemTempFolder() / "MiniGamesCache")) {}

// The field is passed by reference so that both setters share one check and one message.
void ApplicationFolders::Assign(std::string& field, std::string_view path, std::string_view what) {
    if (path.empty()) {
        EngineLog::Error(fmt::format("ApplicationFolders: refusing an empty {} path; keeping '{}'", what, field));
        return;
    }
    field = Normalize(std::filesystem::path(path));
}

void ApplicationFolders::SetPersistentDataPath(std::string_view path) { Assign(persistentDataPath_, path, "persistent data"); }

void ApplicationFolders::SetStreamingAssetsPath(std::string_view path) { Assign(streamingAssetsPath_, path, "streaming assets"); }

}  // namespace platform
