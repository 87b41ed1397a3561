#include "games/voxel/VoxelGame.h"

#include "games/voxel/runtime/VoxelHandler.h"

namespace games::voxel {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 1, .name = "voxel", .createHandler = &gamesframework::MakeGameHandler<VoxelHandler>};
}

}  // namespace games::voxel
