#pragma once

namespace platform {
class Engine;
}

namespace games::voxel {

// Registers the scenes "VoxelInstallerScene" and "VoxelWorldSelection" (the selection screen) and the
// cell prefab "WorldSelectionCell".
void RegisterVoxelSelectionScenes(platform::Engine& engine);

}  // namespace games::voxel
