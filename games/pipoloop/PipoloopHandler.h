/*
 * Fits the game into the framework's handler base: it inherits the constructors and overrides just
 * the installer scene's name.
 */
#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::pipoloop {

// The pipe-rotation puzzle's handler.
class PipoloopHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::pipoloop
