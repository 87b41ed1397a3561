#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::pet {

// The virtual pet's handler; the game has no installer scene.
class VirtualPetHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::pet
