#pragma once

#include <optional>
#include <string>
#include <vector>

namespace player {

struct PlayerOptions {
    static constexpr int kHeadlessFrames = 600;
    static constexpr int kMaxScreenSide = 8192;

    std::string game = "memory";
    std::string language = "en";
    std::string loadPath;
    // None: kHeadlessFrames without a window, until the window closes with one.
    std::optional<int> frames;
    // Seconds per frame without a window; a window steps with the time that passed.
    float deltaTime = 1.0f / 60.0f;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    bool headless = false;
    std::string screenshotPath;
    std::string scriptPath;
    // An authoring run: the voxel game opens its coloring-model editor on this drawing.
    std::string voxelEditorDrawing;
    // None: the library's own seed, new each run.
    std::optional<unsigned int> seed;
    int width = 1280;
    int height = 720;
    bool help = false;

    int HeadlessFrames() const { return frames.value_or(kHeadlessFrames); }
};

// Reads the options the usage text lists. Returns nothing and fills `error` on an unknown option,
// a missing or bad value, or a screen that is not landscape.
std::optional<PlayerOptions> ParsePlayerOptions(const std::vector<std::string>& arguments, std::string& error);

// Every option, one a line.
std::string PlayerUsage();

// The host's game-metadata message for these options.
std::string GameMetadataJson(const PlayerOptions& options);

}  // namespace player
