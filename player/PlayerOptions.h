#pragma once

#include <optional>
#include <string>
#include <vector>

namespace player {

struct PlayerOptions {
    std::string game = "memory";
    std::string language = "en";
    std::string loadPath;
    int frames = 600;
    float deltaTime = 1.0f / 60.0f;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
};

// Reads --game, --lang, --load-path, --frames, --dt, --persistent and --streaming.
// Returns nothing and fills `error` on an unknown flag or a bad value.
std::optional<PlayerOptions> ParsePlayerOptions(const std::vector<std::string>& arguments, std::string& error);

// The host's game-metadata message for these options.
std::string GameMetadataJson(const PlayerOptions& options);

}  // namespace player
