/*
 * Fills the framework's game descriptor with the voxel game's id, name, handler factory and scene
 * registration function.
 */
#include "games/voxel/VoxelGame.h"

#include "games/voxel/runtime/VoxelHandler.h"
#include "games/voxel/scenes/VoxelScenes.h"

namespace games::voxel {

gamesframework::GameDescriptor Descriptor() {
    return {
        .id = 1, .name = "voxel", .createHandler = &gamesframework::MakeGameHandler<VoxelHandler>, .registerScenes = &RegisterVoxelScenes};
}

}  // namespace games::voxel
