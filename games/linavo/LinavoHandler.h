/*
 * Adapts the framework's abstract handler to this game: constructors are inherited, and the
 * override supplies the installer scene.
 */
#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::linavo {

// The line-drawing game's handler.
class LinavoHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::linavo
