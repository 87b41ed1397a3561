#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/MiniGames.h"

namespace host::testing {

// The library as a host holds it: made over a scratch persistent folder and the embedded content,
// stepped at 60 frames a second, with every text it sends to the host kept in order.
class HostSession {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    HostSession(const std::string& name, int width, int height)
        : folder_(std::filesystem::temp_directory_path() / ("minigames-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        library_ = minigames_create(folder_.c_str(), MINIGAMES_STREAMING_DIR);
        minigames_set_host_callback(
            library_, [](const char* text, void* said) { static_cast<std::vector<std::string>*>(said)->push_back(text); }, &said_);
        minigames_set_screen_size(library_, width, height);
    }
    ~HostSession() {
        minigames_destroy(library_);
        std::filesystem::remove_all(folder_);
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    MiniGamesLibrary* Library() const { return library_; }
    void Open(const std::string& gameId) {
        const std::string metadata = R"({"game_id": ")" + gameId + R"(", "app_language": "en"})";
        minigames_send_message(library_, "GameInitializer", "SetGameMetadata", metadata.c_str());
    }
    void Frames(int count = 1) {
        while (count-- > 0) minigames_step(library_, kDt);
    }
    // Steps until done holds, at most maxFrames; whether it holds.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int frame = 0; !done() && frame < maxFrames; ++frame) Frames();
        return done();
    }
    const std::vector<std::string>& Said() const { return said_; }
    bool HasSaid(const std::string& text) const { return std::find(said_.begin(), said_.end(), text) != said_.end(); }

private:
    std::filesystem::path folder_;
    MiniGamesLibrary* library_ = nullptr;
    std::vector<std::string> said_;
};

}  // namespace host::testing
