#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::giftaroo {

// The present-catching game's handler; the game has no installer scene.
class GiftarooHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::giftaroo
