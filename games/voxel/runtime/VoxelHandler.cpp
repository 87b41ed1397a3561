/*
 * Names the installer scene that belongs to the voxel games' handler.
 */
#include "games/voxel/runtime/VoxelHandler.h"

namespace games::voxel {

std::string VoxelHandler::GameInstallerScene() const { return "VoxelInstallerScene"; }

}  // namespace games::voxel
