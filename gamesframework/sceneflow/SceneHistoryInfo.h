#pragma once

#include <string>

namespace gamesframework {

// One entry of the scene history: a scene to return to and how its back button was.
struct SceneHistoryInfo {
    std::string sceneName;
    bool backButtonHidden = false;

    friend bool operator==(const SceneHistoryInfo&, const SceneHistoryInfo&) = default;
};

}  // namespace gamesframework
