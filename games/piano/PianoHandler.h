#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::piano {

// The piano toy's handler.
class PianoHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::piano
