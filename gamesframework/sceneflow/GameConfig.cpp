/*
 * Builds a config from one JSON record: the two ids are required, the other fields fall back to
 * defaults, and scene entries are delegated to ScenePicker.
 */
#include "gamesframework/sceneflow/GameConfig.h"

namespace gamesframework {

GameConfig GameConfig::FromJson(const platform::Json& json) {
    GameConfig config;
    config.gameId = platform::Require<std::string>(json, "gameId");
    config.bundleId = platform::Require<std::string>(json, "bundleId");
    config.language = platform::ValueOr<std::string>(json, "language", "");
    config.openUrl = platform::ValueOr<std::string>(json, "openUrl", "");
    config.returnUrl = platform::ValueOr<std::string>(json, "returnUrl", "");
    config.debug = platform::ValueOr<bool>(json, "debug", false);
    // An explicit null counts as no entry scene, so GameEntryScene then gives an empty string.
    if (json.contains("gameEntryScene") && !json.at("gameEntryScene").is_null()) {
        config.gameEntryScene = ScenePicker::FromJson(json.at("gameEntryScene"));
    }
    if (json.contains("gameScenes")) {
        const platform::Json& scenes = json.at("gameScenes");
        // A present null is not an array and throws too; an absent key leaves the list empty.
        if (!scenes.is_array()) throw platform::JsonError("key 'gameScenes' is not an array");
        for (const platform::Json& scene : scenes) config.gameScenes.push_back(ScenePicker::FromJson(scene));
    }
    return config;
}

}  // namespace gamesframework
