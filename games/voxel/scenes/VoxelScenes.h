#pragma once

namespace platform {
class Engine;
}

namespace games::voxel {

// Registers every scene and prefab of the voxel games with the engine.
void RegisterVoxelScenes(platform::Engine& engine);

}  // namespace games::voxel
