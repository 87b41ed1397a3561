#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/sceneflow/ScenePicker.h"

namespace platform {
class Sprite;
}

namespace games::pipoloop {

// One character pack: its name (shown, and part of its stored keys), its pack-screen button, its
// level scenes in play order and its two cutscenes.
struct PackInfo {
    std::string name;
    std::string buttonPrefab;  // the prefab of its pack-screen button
    std::shared_ptr<platform::Sprite> cutsceneButtonImage;
    std::vector<gamesframework::ScenePicker> levels;
    gamesframework::ScenePicker introCutscene;
    gamesframework::ScenePicker endCutscene;
};

}  // namespace games::pipoloop
