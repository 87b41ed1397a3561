// The headless host: opens one game the way the mobile app does and prints what the library tells it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/MiniGames.h"
#include "player/PlayerOptions.h"

namespace {

// The scene object the host addresses with the game-metadata message.
constexpr const char* kEntryObject = "GameInitializer";
constexpr const char* kCloseMessage = "CLOSE_UNITY";

// Unless told otherwise, the player keeps its data and finds its content beside its executable.
std::string BesideExecutable(const std::string& given, const char* folder) {
    if (!given.empty()) return given;
    std::error_code error;
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string(folder) : (executable.parent_path() / folder).string();
}

struct Session {
    bool closeRequested = false;
};

void OnHostMessage(const char* message, void* userData) {
    std::printf("host <- %s\n", message);
    std::fflush(stdout);
    if (std::string(message) == kCloseMessage) static_cast<Session*>(userData)->closeRequested = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = player::ParsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr,
                     "player: %s\nusage: player [--game ID] [--lang CODE] [--load-path URL] [--frames N] [--dt SECONDS]"
                     " [--persistent DIR] [--streaming DIR]\n",
                     error.c_str());
        return 2;
    }

    const std::string persistent = BesideExecutable(options->persistentDataPath, "PersistentData");
    const std::string streaming = BesideExecutable(options->streamingAssetsPath, "StreamingAssets");
    MiniGamesLibrary* library = minigames_create(persistent.c_str(), streaming.c_str());
    if (!library) return 1;

    Session session;
    minigames_set_host_callback(library, &OnHostMessage, &session);
    const std::string metadata = player::GameMetadataJson(*options);
    std::printf("host -> %s.SetGameMetadata(%s)\n", kEntryObject, metadata.c_str());
    minigames_send_message(library, kEntryObject, "SetGameMetadata", metadata.c_str());

    int frame = 0;
    for (; frame < options->frames && !session.closeRequested; ++frame) minigames_step(library, options->deltaTime);
    std::printf("player: %d frames, %s\n", frame, session.closeRequested ? "closed by the library" : "frames done");
    minigames_destroy(library);
    return 0;
}
