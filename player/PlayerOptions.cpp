#include "player/PlayerOptions.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace player {
namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [rest, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && rest == end;
}

}  // namespace

std::optional<PlayerOptions> ParsePlayerOptions(const std::vector<std::string>& arguments, std::string& error) {
    PlayerOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = "missing value after " + flag;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (flag == "--game") {
            options.game = value;
        } else if (flag == "--lang") {
            options.language = value;
        } else if (flag == "--load-path") {
            options.loadPath = value;
        } else if (flag == "--persistent") {
            options.persistentDataPath = value;
        } else if (flag == "--streaming") {
            options.streamingAssetsPath = value;
        } else if (flag == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) {
                error = "--frames needs a whole number of at least 0, not '" + value + "'";
                return std::nullopt;
            }
        } else if (flag == "--dt") {
            if (!ParseNumber(value, options.deltaTime) || !(options.deltaTime > 0.0f)) {
                error = "--dt needs a number of seconds above 0, not '" + value + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    return options;
}

std::string GameMetadataJson(const PlayerOptions& options) {
    nlohmann::ordered_json message;
    message["game_id"] = options.game;
    message["app_language"] = options.language;
    if (!options.loadPath.empty()) message["load_path"] = options.loadPath;
    // Arguments that are not UTF-8 are sent with replacement characters rather than ending the player.
    return message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace player
