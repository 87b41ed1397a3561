/*
 * Turns the command line into a PlayerOptions value, and that value into the JSON message that
 * names the game. ParsePlayerOptions handles the flags without a value itself and looks up the
 * others in a table whose readers check the text and store it. The first problem ends parsing with
 * a message in the error string and no options. Checks that involve two options wait until all the
 * arguments are read, so the order of flags does not matter to them.
 */
#include "player/PlayerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace player {
namespace {

constexpr const char* kVoxelGame = "voxel";

// Accepts the text only if the number uses all of it: "12" passes, while "12px", " 12", "+12" and
// an empty text fail. A number too large for the type fails as well, through the error code.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [rest, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && rest == end;
}

bool EndsWithPng(const std::string& path) {
    constexpr std::string_view kSuffix = ".png";
    // Keeps the subtraction below inside the string, and refuses a bare ".png", which has no name
    // before the suffix.
    if (path.size() <= kSuffix.size()) return false;
    // Only the path's characters are lowered, so "shot.PNG" matches. The cast to unsigned char is
    // needed because std::tolower is undefined for negative values, which bytes of non-ASCII names
    // can be.
    return std::equal(kSuffix.begin(), kSuffix.end(), path.end() - static_cast<std::ptrdiff_t>(kSuffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The number is parsed straight into the side, so "9000" is already stored there when the range
// check fails; ParsePlayerOptions then returns no options at all.
bool ParseScreenSide(const std::string& flag, const std::string& value, int& side, std::string& error) {
    if (ParseNumber(value, side) && side >= 1 && side <= PlayerOptions::kMaxScreenSide) return true;
    error = flag + " needs a whole number of pixels from 1 to " + std::to_string(PlayerOptions::kMaxScreenSide) + ", not '" + value + "'";
    return false;
}

bool ParseFrames(const std::string& value, PlayerOptions& options, std::string& error) {
    int frames = 0;
    if (!ParseNumber(value, frames) || frames < 0) {
        error = "--frames needs a whole number of at least 0, not '" + value + "'";
        return false;
    }
    options.frames = frames;
    return true;
}

bool ParseDeltaTime(const std::string& value, PlayerOptions& options, std::string& error) {
    // from_chars also reads "nan" and "inf". Written as !(x > 0), the test refuses NaN, for which
    // every ordered comparison is false; infinity fails the upper limit.
    if (!ParseNumber(value, options.deltaTime) || !(options.deltaTime > 0.0f) || options.deltaTime > 1.0f) {
        error = "--dt needs a number of seconds above 0 and at most 1, not '" + value + "'";
        return false;
    }
    return true;
}

bool ParseSeed(const std::string& value, PlayerOptions& options, std::string& error) {
    unsigned int seed = 0;
    // For an unsigned type from_chars takes no minus sign, so "-1" is refused rather than wrapped
    // to the largest seed.
    if (!ParseNumber(value, seed)) {
        error =
            "--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned int>::max()) + ", not '" + value + "'";
        return false;
    }
    options.seed = seed;
    return true;
}

bool ParseScreenshot(const std::string& value, PlayerOptions& options, std::string& error) {
    if (!EndsWithPng(value)) {
        error = "--screenshot needs a file name ending in .png, not '" + value + "'";
        return false;
    }
    options.screenshotPath = value;
    return true;
}

// The options that take a value, and how each reads it.
struct ValueOption {
    std::string_view flag;
    // Stores the value in the options and returns true, or sets the error and returns false. A
    // plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*read)(const std::string& value, PlayerOptions& options, std::string& error);
};

// A new option with a value needs an entry here and a line in PlayerUsage. The width and height
// entries wrap ParseScreenSide to give it the flag for its message and the field to fill.
constexpr ValueOption kValueOptions[] = {
    {"--game",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.game = v;
         return true;
     }},
    {"--lang",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.language = v;
         return true;
     }},
    {"--load-path",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.loadPath = v;
         return true;
     }},
    {"--persistent",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.persistentDataPath = v;
         return true;
     }},
    {"--streaming",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.streamingAssetsPath = v;
         return true;
     }},
    {"--script",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.scriptPath = v;
         return true;
     }},
    {"--voxel-editor",
     [](const std::string& v, PlayerOptions& o, std::string&) {
         o.voxelEditorDrawing = v;
         return true;
     }},
    {"--screenshot", &ParseScreenshot},
    {"--frames", &ParseFrames},
    {"--dt", &ParseDeltaTime},
    {"--seed", &ParseSeed},
    {"--width", [](const std::string& v, PlayerOptions& o, std::string& e) { return ParseScreenSide("--width", v, o.width, e); }},
    {"--height", [](const std::string& v, PlayerOptions& o, std::string& e) { return ParseScreenSide("--height", v, o.height, e); }},
};

// Matches the whole flag, so "--width=800" is not found and ends up as an unknown option.
const ValueOption* FindValueOption(std::string_view flag) {
    for (const ValueOption& option : kValueOptions) {
        if (option.flag == flag) return &option;
    }
    return nullptr;
}

}  // namespace

// The error is set only when nothing is returned. Asking for help does not stop the loop, so a bad
// argument after "--help" still fails.
std::optional<PlayerOptions> ParsePlayerOptions(const std::vector<std::string>& arguments, std::string& error) {
    PlayerOptions options;
    bool gameGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Remembers that a game was named, since options.game alone cannot tell a default from a
        // choice; the voxel editor check needs the difference.
        gameGiven = gameGiven || flag == "--game";
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        const ValueOption* option = FindValueOption(flag);
        if (!option) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = "missing value after " + flag;
            return std::nullopt;
        }
        // Steps past the value, which is taken as it stands even if it looks like a flag: "--game
        // --headless" names a game "--headless". A repeated option overwrites the earlier value.
        if (!option->read(arguments[++i], options, error)) return std::nullopt;
    }
    // An empty drawing ID counts as no editor request. Otherwise the game becomes the voxel one,
    // and only a different game named explicitly is a conflict.
    if (!options.voxelEditorDrawing.empty()) {
        if (gameGiven && options.game != kVoxelGame) {
            error = "--voxel-editor opens the voxel game's editor; it does not go with --game " + options.game;
            return std::nullopt;
        }
        options.game = kVoxelGame;
    }
    // Equal sides pass. The defaults count too: "--width 600" alone fails against the default
    // height of 720.
    if (options.height > options.width) {
        error = "the games run in landscape: --height (" + std::to_string(options.height) + ") may not exceed --width (" +
                std::to_string(options.width) + ")";
        return std::nullopt;
    }
    return options;
}

// The limits and defaults are written out by hand, so a change to kMaxScreenSide or to the range
// in ParseDeltaTime must be repeated in this text.
std::string PlayerUsage() {
    return "usage: player [options]\n"
           "  --game ID          the game to open (default memory)\n"
           "  --lang CODE        the app language sent with it (default en)\n"
           "  --load-path URL    the remote content path sent with it\n"
           "  --persistent DIR   where the library keeps its data (default: PersistentData beside the player)\n"
           "  --streaming DIR    the packed content (default: StreamingAssets beside the player)\n"
           "  --headless         no window (also when no display can be opened)\n"
           "  --frames N         frames to run (default 600 headless; with a window, until it closes)\n"
           "  --dt SECONDS       seconds per headless frame, above 0 and at most 1 (default 0.0166667);\n"
           "                     a window steps with the time that passed\n"
           "  --seed N           the random seed, so shuffled games deal the same (default: new each run)\n"
           "  --width N          screen width in pixels, 1 to 8192 (default 1280)\n"
           "  --height N         screen height in pixels, 1 to 8192, at most the width (default 720)\n"
           "  --screenshot FILE  writes the last frame to FILE (.png), drawn by the software renderer\n"
           "  --script FILE      replays touches from a JSON list, in frame order:\n"
           "                     [{\"frame\": 10, \"finger\": 0, \"phase\": \"began\", \"x\": 100, \"y\": 200}, ...]\n"
           "                     frame: the 0-based frame that sees the touch; phase: began, moved,\n"
           "                     stationary, ended or canceled; x, y: screen pixels from the bottom-left\n"
           "  --voxel-editor ID  opens the voxel game (--game voxel) and, from its selection screen, the\n"
           "                     coloring-model editor on the drawing ID of its world list (authoring)\n"
           "  --help             this text\n"
           "In a window: the left mouse button is finger 0, touch-screen fingers are 1 and up,\n"
           "Escape presses the back button, and closing the window quits.\n";
}

// Builds one line without spaces, with keys in the order they are added, such as
// {"game_id":"memory","app_language":"en"}. The load path is left out when empty rather than sent
// as an empty string.
std::string GameMetadataJson(const PlayerOptions& options) {
    nlohmann::ordered_json message;
    message["game_id"] = options.game;
    message["app_language"] = options.language;
    if (!options.loadPath.empty()) message["load_path"] = options.loadPath;
    // Arguments that are not UTF-8 are sent with replacement characters rather than ending the player.
    return message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace player
