#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/util/Json.h"

namespace gamesframework {

// Per-game configuration data: shared and read-only once loaded.
struct GameConfig {
    std::string gameId;
    std::string bundleId;
    std::string language;
    std::string openUrl;
    std::string returnUrl;
    bool debug = false;
    std::optional<ScenePicker> gameEntryScene;
    std::vector<ScenePicker> gameScenes;

    // The entry scene's name, "" when none is set.
    std::string GameEntryScene() const { return gameEntryScene ? gameEntryScene->sceneName : ""; }
    const std::vector<ScenePicker>& GameScenes() const { return gameScenes; }

    // Reads one config record; throws platform::JsonError naming the field that is missing or wrong.
    static GameConfig FromJson(const platform::Json& json);
};

using GameConfigList = std::vector<std::shared_ptr<GameConfig>>;

}  // namespace gamesframework
