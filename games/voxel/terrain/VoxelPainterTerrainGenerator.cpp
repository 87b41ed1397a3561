/*
 * Lays a flat three-layer floor under lit air, through a lambda that calls this class's own
 * CreateColumn, not the base's virtual one.
 */
#include "games/voxel/terrain/VoxelPainterTerrainGenerator.h"

#include "games/voxel/world/World.h"

namespace games::voxel {

platform::Routine VoxelPainterTerrainGenerator::CreateWorldFromSeed(World& world) {
    // The lighting height equals the y of the Height layer in CreateColumn, so move the two
    // together.
    FillFlatBase(world, 2.0f, [this](World& target, int x, int y, int z) { CreateColumn(target, x, y, z); });
    co_await platform::NextFrame();
}

void VoxelPainterTerrainGenerator::CreateColumn(World& world, int x, int y, int z) {
    if (y == 0) {
        SetBlock(world, x, y, z, BlockType::HardStone);
    } else if (y == 1) {
        SetBlock(world, x, y, z, BlockType::Grass);
    } else if (y == 2) {
        SetBlock(world, x, y, z, BlockType::Height);
    } else {
        SetLitBlock(world, x, y, z, BlockType::Air);
    }
}

}  // namespace games::voxel
