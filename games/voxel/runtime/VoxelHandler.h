#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::voxel {

// The voxel games' handler.
class VoxelHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::voxel
