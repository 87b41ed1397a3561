#pragma once

namespace platform {
class Engine;
}

namespace games::voxel {

// Registers the world scenes "VoxelPlayer" (free-build), "VoxelColoring" (first-person colour-by-number)
// and "VoxelPainter" (colour-by-number on a model seen from outside), and the chunk prefab.
void RegisterVoxelWorldScenes(platform::Engine& engine);

}  // namespace games::voxel
