/*
 * Formats a level as a line of text and reads one from JSON, rejecting input that is not an object
 * or lacks a required field.
 */
#include "gamesframework/levels/LevelInfo.h"

namespace gamesframework {

std::string LevelInfo::ToString() const {
    return "LevelInfo displayName: '" + displayName + "', internalLevelName: '" + internalLevelName + "', sceneToLoad: '" +
           sceneToLoad.sceneName + "'";
}

LevelInfo LevelInfo::FromJson(const platform::Json& json) {
    if (!json.is_object()) throw platform::JsonError("a level is not an object");
    LevelInfo level;
    level.displayName = platform::Require<std::string>(json, "displayName");
    // Optional: a level without this key gets an empty name instead of an error.
    level.internalLevelName = platform::ValueOr<std::string>(json, "internalLevelName", "");
    const platform::Json scene = platform::Require<platform::Json>(json, "sceneToLoad");
    // Tested before ScenePicker reads the value, so that the error can name the key.
    if (!scene.is_object()) throw platform::JsonError("key 'sceneToLoad' is not an object");
    level.sceneToLoad = ScenePicker::FromJson(scene);
    return level;
}

}  // namespace gamesframework
