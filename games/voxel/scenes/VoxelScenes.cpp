#include "games/voxel/scenes/VoxelScenes.h"

#include "games/voxel/scenes/VoxelSelectionScene.h"

namespace games::voxel {

void RegisterVoxelScenes(platform::Engine& engine) { RegisterVoxelSelectionScenes(engine); }

}  // namespace games::voxel
