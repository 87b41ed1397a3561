/*
 * Lays a flat marker floor under lit air. CreateColumn has no surface height here, so it does not
 * override the base's virtual method and is reached through the lambda.
 */
#include "games/voxel/terrain/VoxelColoringTerrainGenerator.h"

#include "games/voxel/world/World.h"

namespace games::voxel {

platform::Routine VoxelColoringTerrainGenerator::CreateWorldFromSeed(World& world) {
    FillFlatBase(world, 0.0f, [this](World& target, int x, int y, int z) { CreateColumn(target, x, y, z); });
    co_await platform::NextFrame();
}

void VoxelColoringTerrainGenerator::CreateColumn(World& world, int x, int y, int z) {
    if (y == 0) {
        SetBlock(world, x, y, z, BlockType::Height);
    } else {
        SetLitBlock(world, x, y, z, BlockType::Air);
    }
}

}  // namespace games::voxel
