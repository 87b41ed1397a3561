#pragma once

#include <memory>

#include "gamesframework/scenedata/GameObjectVariable.h"
#include "platform/core/Component.h"

namespace games::linavo {

// Stores its own object in gameplayCamera as soon as it wakes, before any component starts.
class GameplayCamera : public platform::Component {
public:
    std::shared_ptr<gamesframework::GameObjectVariable> gameplayCamera;

    void Awake() override;
};

}  // namespace games::linavo
