#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::memory {

// The memory card game's handler.
class MemoryHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::memory
