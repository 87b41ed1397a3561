/*
 * Adapts the shared game handler to the puzzle: the constructors are inherited, and the installer
 * scene's name is supplied.
 */
#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::puzzle {

// The jigsaw puzzle's handler.
class PuzzleGameHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::puzzle
