#pragma once

#include <string>

#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/util/Json.h"

namespace gamesframework {

// One level of a level-select grid: the button's name, the game's own key and the level's scene.
struct LevelInfo {
    std::string displayName;
    std::string internalLevelName;
    ScenePicker sceneToLoad;

    // One line for logs, naming the display name, the internal name and the scene.
    std::string ToString() const;

    // {"displayName": "...", "internalLevelName": "...", "sceneToLoad": {"sceneName": "..."}};
    // throws platform::JsonError naming the field that is missing or wrong.
    static LevelInfo FromJson(const platform::Json& json);
};

}  // namespace gamesframework
